#pragma once
// All of the UI toolkit's components in one include: canvases, graphics, texts,
// controls, layout and the event system.
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/Dropdown.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Layout.h"
#include "engine/gui/LayoutElement.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Selectable.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/UISystem.h"
