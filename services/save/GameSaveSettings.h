#pragma once
// The game save's settings asset. Nothing reads it: the save file is written
// unencrypted, and no pass phrase belongs in code or in shipped assets. It is
// kept so that authored data naming it still loads.
#include <string>

#include "engine/data/Enum.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Resources.h"

namespace Tolvane {

enum class EncryptionType { None = 0, AES = 1 };
ENGINE_ENUM(EncryptionType, "Tolvane.EncryptionType", None, AES)

class GameSaveSettings : public engine::DataAsset {
public:
    EncryptionType encryptionType = EncryptionType::None;
    std::string password;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("encryptionType", encryptionType);
        v.Field("password", password);
    }
};

} // namespace Tolvane
