/*
 * Drives the preference store and the save file together.
 */
#include "engine/platform/Stores.h"

#include "engine/platform/DurableWriter.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveFile.h"

namespace engine {

void Stores::HandOverAll() {
    PlayerPrefs::HandOver();
    SaveFile::ReportWrites();
}

bool Stores::FlushAll() {
    // Both flushes run before their results are combined, so a failed first one cannot skip the
    // second.
    const bool prefs = PlayerPrefs::Flush();
    const bool saves = SaveFile::Flush();
    DurableWriter::WaitAll();
    return prefs && saves;
}

} // namespace engine
