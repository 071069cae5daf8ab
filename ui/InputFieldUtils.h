#pragma once
// InputFieldValidationData: the limit, character validation, input type and touch
// keyboard a dialog request asks of its text field; InputFieldUtils applies it.
#include "engine/gui/InputField.h"

namespace Tolvane::UI {

struct InputFieldValidationData {
    InputFieldValidationData(int limit, engine::InputField::CharacterValidation validation,
                             engine::InputField::InputType type, engine::InputField::TouchScreenKeyboardType keyboard)
        : characterLimit(limit), characterValidation(validation), inputType(type), keyboardType(keyboard) {}

    int characterLimit;
    engine::InputField::CharacterValidation characterValidation;
    engine::InputField::InputType inputType;
    engine::InputField::TouchScreenKeyboardType keyboardType;
};

class InputFieldUtils {
public:
    // The field's own settings are kept when there is no data. The toolkit field
    // validates every way text gets in, so the limit holds on typing, paste and set.
    static void SetValidationData(engine::InputField& field, const InputFieldValidationData* data) {
        if (!data) return;
        field.SetCharacterLimit(data->characterLimit);
        field.SetCharacterValidation(data->characterValidation);
        field.SetInputType(data->inputType);
        field.SetKeyboardType(data->keyboardType);
    }
};

} // namespace Tolvane::UI
