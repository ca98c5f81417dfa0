#include "SaveStore.h"

#include "SimOptions.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteStore.h"

// A bad or unreadable file is logged by the store itself, which then carries on with a fresh
// save (or, failing that, memory only): the run goes on either way.
std::unique_ptr<platform::KeyValueStore> OpenSaveStore(const std::string& path) {
    return platform::OpenSqliteStore(path);
}

bool RunSaveAction(const std::string& savePath, const SaveAction& action) {
    switch (action.kind) {
        case SaveAction::Kind::Export:
            return platform::ExportSave(savePath, action.file).ok;
        case SaveAction::Kind::Import:
            return platform::ImportSave(savePath, action.file).ok;
        case SaveAction::Kind::None:
            break;
    }
    return true;
}
