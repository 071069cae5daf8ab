/*
 * Registers both validator types by name and gives the sample one its two hooks, which write an
 * info line each and leave the inherited conditions untouched.
 */
#include "ui/tutorial/TutorialValidator.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::TutorialValidator, "Tolvane.TutorialValidator", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::DemoTutorialValidator, "Tolvane.DemoTutorialValidator", Tolvane::TutorialValidator)

namespace Tolvane {

void DemoTutorialValidator::OnTutorialStart() { engine::Log::Info("Demo tutorial started."); }
void DemoTutorialValidator::OnTutorialComplete() { engine::Log::Info("Demo tutorial completed."); }

} // namespace Tolvane
