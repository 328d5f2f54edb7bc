#include "lintel/shell/commands/marked_batch.h"

#include "lintel/shell/commands/placeholders.h"
#include "lintel/shell/directory_list.h"
#include "lintel/ui/events.h"
#include "lintel/ui/io_errors.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/scoped_value.h"
#include "platform/dos/directory.h"
#include "platform/dos/files.h"
#include "platform/dos/interpreter.h"

namespace lintel {

bool WriteMarkedBatch(const std::string& command, const std::string& batchDir) {
    const WorkingBox box("Creating temporary batch file...");
    const ScopedValue abort(AbortFlag, false);
    // Whatever has the name, a link included, was left by someone else and is not written through.
    dos::Erase(batchDir + MARKED_BATCH_NAME);
    dos::OutputFile file;
    file.Create(batchDir + MARKED_BATCH_NAME, dos::CreateMode::Private);

    for (int i = 1; i <= DirEntryCount(); ++i) {
        if (!DirEntries[i].isMarked) continue;
        const auto line = FillPlaceholders(command, i);
        if (!line || AbortRequested()) return false;
        file.Write(dos::AS_TYPED + ((dos::IsBatchCommand(*line) ? "CALL " : "") + *line) + "\r\n");
    }
    file.Commit();
    return !Failed(CheckIoResult());
}

}  // namespace lintel
