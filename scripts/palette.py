"""The interface palette and text anchors the content scripts share, so screens authored by
different scripts read as one game."""

INK = [0.13, 0.14, 0.20, 1]  # titles and dark text
PAPER = [0.98, 0.96, 0.91, 1]  # cards and dialog faces
BODY = [0.30, 0.31, 0.37, 1]  # body text
ACCENT = [0.20, 0.50, 0.90, 1]  # the main button of a screen
AMBER = [0.96, 0.66, 0.20, 1]  # coins and calls to play
WHITE = [1, 1, 1, 1]

# Text anchors, as the engine numbers them.
UPPER_CENTER = 1
MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 3, 4, 5
