// DOS attributes on the host: read-only is the owner's write bit; hidden, system and archive live in an
// extended attribute, which is present only where they differ from what the name suggests.
#pragma once

#include <string>

#include "platform/dos/file_info.h"
#include "platform/host/host_files.h"

namespace dos {

Attributes HostAttributes(const std::string& hostPath, const host::FileStatus& status);
// Directory and read-only alone, which the status tells; the stored ones are not looked at.
Attributes StatusAttributes(const host::FileStatus& status);
// The same without a further look at the disk.
Attributes HostAttributes(const std::string& hostPath, const host::FileDetails& details);
// Either every attribute is set or none.
IoResult SetHostAttributes(const std::string& hostPath, Attributes attributes);

// Writes `attributes` into the details of a file that is to be named `hostPath`.
void FoldAttributes(Attributes attributes, const std::string& hostPath, host::FileDetails& details);

}  // namespace dos
