/*
 * Defines the enums, drag payload and event aliases that the input wrappers share. The enums are
 * paired with ENGINE_ENUM lists that give their members names at run time, and the axis-name table
 * in InputWrappers.cpp is built from those names. Button and drag states are stepped by the
 * wrappers' refreshes, and the payload carries a drag's positions to its listeners.
 */
#pragma once
// The input wrappers' vocabulary: button and drag states, mouse buttons, the
// standard axis names, the event types the wrappers raise, and the drag payload.
#include <string>

#include "engine/core/Event.h"
#include "engine/data/Enum.h"
#include "engine/math/Vector2.h"

namespace Tolvane::InputSystem {

// OnHold and OnRelease last one refresh each. A button held for three refreshes and then let go
// reads OnHold, Holding, Holding, OnRelease, Released.
enum class ButtonState : int { OnHold = 0, Holding = 1, OnRelease = 2, Released = 3 };
ENGINE_ENUM(ButtonState, "Tolvane.InputSystem.ButtonState", OnHold, Holding, OnRelease, Released)
enum class MouseButton : int { LeftMouse = 0, RightMouse = 1, MiddleMouse = 2 };
// The values double as the button index passed to the engine's mouse queries, so they must keep
// their numbers.
ENGINE_ENUM(MouseButton, "Tolvane.InputSystem.MouseButton", LeftMouse, RightMouse, MiddleMouse)
enum class ClickDragState : int { None = 0, MouseDown = 1, WaitingForDrag = 2, MouseDragging = 3, DragEnd = 4 };
// A press goes from None to MouseDown, then WaitingForDrag; enough movement gives MouseDragging,
// and the release gives DragEnd for one refresh. A release without a drag returns straight to
// None.
ENGINE_ENUM(ClickDragState, "Tolvane.InputSystem.ClickDragState", None, MouseDown, WaitingForDrag, MouseDragging,
            DragEnd)
enum class DoubleClickState : int {
    None = 0,
    DoubleClick = 1,
    WaitingForSecondClick = 2,
    MouseCancel = 3,
    Timeout = 4
};
ENGINE_ENUM(DoubleClickState, "Tolvane.InputSystem.DoubleClickState", None, DoubleClick, WaitingForSecondClick,
            MouseCancel, Timeout)
enum class RebindableType : int { Button = 0, Axis = 1 };
ENGINE_ENUM(RebindableType, "Tolvane.InputSystem.RebindableType", Button, Axis)

enum class InputAxes : int {
    // Numbering is implicit from 0, so a member inserted in the middle shifts the value of those
    // after it.
    Horizontal,
    Vertical,
    Tab,
    Submit,
    Cancel,
    Undo,
    Redo,
    Copy,
    Paste,
    Mouse_X,
    Mouse_Y,
    Mouse_ScrollWheel,
    Fire1,
    Fire2,
    Fire3,
    Quick_Save,
    Reload,
    Jump,
    Crouch,
    Sprint,
    Fly_Up,
    Fly_Down,
    Ride_Entity,
    Toggle_Inventory,
    Toggle_Camera_View,
    Toggle_Part_Menu,
    Toggle_Console,
    Toggle_Mining,
    Toggle_Options_Menu,
    Toggle_Build_Mode,
    Toggle_Editor_Mode,
    Toggle_Plot_Editor,
    Toggle_Fly,
    // Underscores become spaces in the engine's axis name, so this member looks up "Select Hotbar
    // 1".
    Select_Hotbar_1,
    Select_Hotbar_2,
    Select_Hotbar_3,
    Select_Hotbar_4,
    Select_Hotbar_5,
    Select_Hotbar_6,
    Select_Hotbar_7,
    Select_Hotbar_8,
    Select_Hotbar_9,
    Select_Hotbar_0,
    GunButton_1,
    GunButton_2,
    Anim_Rotate,
    Anim_Translate,
    Anim_Scale,
    Delete,
    Toggle_UI,
    Focus_Object
};
// Keep in step with the enum above: the axis names come from this list.
ENGINE_ENUM(InputAxes, "Tolvane.InputSystem.InputAxes", Horizontal, Vertical, Tab, Submit, Cancel, Undo, Redo, Copy,
            Paste, Mouse_X, Mouse_Y, Mouse_ScrollWheel, Fire1, Fire2, Fire3, Quick_Save, Reload, Jump, Crouch, Sprint,
            Fly_Up, Fly_Down, Ride_Entity, Toggle_Inventory, Toggle_Camera_View, Toggle_Part_Menu, Toggle_Console,
            Toggle_Mining, Toggle_Options_Menu, Toggle_Build_Mode, Toggle_Editor_Mode, Toggle_Plot_Editor, Toggle_Fly,
            Select_Hotbar_1, Select_Hotbar_2, Select_Hotbar_3, Select_Hotbar_4, Select_Hotbar_5, Select_Hotbar_6,
            Select_Hotbar_7, Select_Hotbar_8, Select_Hotbar_9, Select_Hotbar_0, GunButton_1, GunButton_2, Anim_Rotate,
            Anim_Translate, Anim_Scale, Delete, Toggle_UI, Focus_Object)

// What a drag hands its listeners; the all-zero payload means no drag.
struct InputDragPayload {
    engine::Vector2 initialMousePos;
    engine::Vector2 currentMousePos;
    // Previous position minus current one, so moving 5 to the right gives x = -5. It is zero in
    // the payloads raised for a potential drag and for a drag's end.
    engine::Vector2 dragDelta;
    // Sampled once per gesture, on the refresh after the press.
    bool startedDragOverUI = false;
    // "Initial Mouse Pos : (x, y), Current Mouse Pos : (x, y), dragDelta : (x, y), StartedDrag on UI : False"
    std::string ToString() const;
    bool operator==(const InputDragPayload&) const = default;
};

// Callback lists, run in the order added; Add returns the token Remove takes.
using AxisValueChangeEvent = engine::Event<float>;
using ButtonStateChangeEvent = engine::Event<ButtonState>;
using ButtonValueChangeEvent = engine::Event<bool>;
using DragPayloadEvent = engine::Event<InputDragPayload>;
using GenericVector2Event = engine::Event<float, float>;
using ButtonEdgeEvent = engine::Event<>;

} // namespace Tolvane::InputSystem
