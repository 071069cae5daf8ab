#pragma once
// ScrollDataSlotPanel<T>: a scroll list of every record of one CSV database, filled
// when the panel is created. The database owns the records; slots hold pointers.
#include "services/data/Database.h"
#include "ui/SlotPanel.h"

namespace Tolvane::UI {

template <CsvRecord T> class ScrollDataSlotPanel : public ScrollSlotPanel<T*> {
protected:
    void Awake() override { InitFromDatabase(); }
    // Without a table for T the database logs its error and the list stays as it is.
    virtual void InitFromDatabase() {
        if (auto all = DatabaseManager::GetDatas<T>()) this->InitSlots(*all);
    }
};

} // namespace Tolvane::UI
