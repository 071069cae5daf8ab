#include "progression/equippables/EquippableDatabases.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BaseEquippableData, "BaseEquippableData", Tolvane::SOData)
ENGINE_REGISTER_TYPE(CharacterData, "CharacterData", BaseEquippableData)
ENGINE_REGISTER_TYPE(PetData, "PetData", BaseEquippableData)
ENGINE_REGISTER_TYPE(InkPetData, "InkPetData", BaseEquippableData)
ENGINE_REGISTER_TYPE(MountData, "MountData", BaseEquippableData)

QUILLRUN_DATABASE(CharacterDatabase, "CharacterDatabase");
QUILLRUN_DATABASE(PetDatabase, "PetDatabase");
QUILLRUN_DATABASE(InkPetDatabase, "InkPetDatabase");
QUILLRUN_DATABASE(MountDatabase, "MountDatabase");
