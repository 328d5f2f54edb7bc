/*
 * Keeps DOS attributes in two places on the host and joins them again. Reading takes the stored
 * text, or failing that the guess from the name, and adds what the file status tells. Writing goes
 * back through ValueFor and PermissionsFor, onto the disk in SetHostAttributes and into details in
 * memory in FoldAttributes. Both directions must share the same guess from the name, since a value
 * equal to it is not stored.
 */
#include "platform/dos/host_attributes.h"

#include <charconv>
#include <optional>

namespace dos {
namespace {

constexpr const char* STORE_NAME = "user.DOSATTRIB";
constexpr Attributes STORED = ATTR_HIDDEN | ATTR_SYSTEM | ATTR_ARCHIVE;

Attributes ImpliedByName(const std::string& hostPath) {
    // Without a slash rfind gives npos, and adding one wraps to 0, so a bare name is judged by its
    // first character.
    return hostPath[hostPath.rfind('/') + 1] == '.' ? ATTR_HIDDEN : 0;
}

bool CanStore(const host::FileStatus& status) {
    return status.kind == host::FileKind::Regular || status.kind == host::FileKind::Directory;
}

// The value is hexadecimal text such as "0x22".
std::optional<Attributes> Parse(const std::optional<std::string>& value) {
    unsigned bits = 0;
    if (!value || !value->starts_with("0x")) return std::nullopt;
    // Parsing stops at the first character that is not a hexadecimal digit and ignores the rest,
    // while "0x" alone counts as no value.
    if (std::from_chars(value->data() + 2, value->data() + value->size(), bits, 16).ec != std::errc()) {
        return std::nullopt;
    }
    return bits & STORED;
}

// Nothing means that the name says enough. For .profile, hidden alone gives nothing, but no
// attribute at all gives "0x0", which Parse tells apart from a missing value, so the file stays
// visible.
std::optional<std::string> ValueFor(Attributes attributes, const std::string& hostPath) {
    if ((attributes & STORED) == ImpliedByName(hostPath)) return std::nullopt;
    char digits[2];
    return "0x" + std::string(digits, std::to_chars(digits, digits + 2, attributes & STORED, 16).ptr);
}

uint32_t PermissionsFor(Attributes attributes, const host::FileStatus& status) {
    if (status.kind != host::FileKind::Regular) return status.permissions;
    return attributes & ATTR_READ_ONLY ? status.permissions & ~host::OWNER_WRITE
                                       : status.permissions | host::OWNER_WRITE;
}

Attributes AttributesOf(const std::string& hostPath, const host::FileStatus& status,
                        const std::optional<std::string>& stored) {
    return Parse(stored).value_or(ImpliedByName(hostPath)) | StatusAttributes(status);
}

}  // namespace

Attributes StatusAttributes(const host::FileStatus& status) {
    Attributes attributes = 0;
    if (status.kind == host::FileKind::Directory) attributes |= ATTR_DIRECTORY;
    if (status.kind == host::FileKind::Regular && !(status.permissions & host::OWNER_WRITE)) {
        attributes |= ATTR_READ_ONLY;
    }
    return attributes;
}

Attributes HostAttributes(const std::string& hostPath, const host::FileStatus& status) {
    return AttributesOf(hostPath, status,
                        CanStore(status) ? host::GetExtended(hostPath, STORE_NAME) : std::nullopt);
}

Attributes HostAttributes(const std::string& hostPath, const host::FileDetails& details) {
    const auto stored = details.extended.find(STORE_NAME);
    return AttributesOf(hostPath, details.status,
                        stored != details.extended.end() ? std::optional(stored->second) : std::nullopt);
}

IoResult SetHostAttributes(const std::string& hostPath, Attributes attributes) {
    host::FileStatus status;
    if (const IoResult result = host::GetStatus(hostPath, host::Links::Keep, status); Failed(result)) {
        return result;
    }
    const Attributes changes = attributes ^ HostAttributes(hostPath, status);
    // Where nothing can be stored, a request that changes none of the settable attributes still
    // succeeds.
    if (!CanStore(status)) return changes & (STORED | ATTR_READ_ONLY) ? IoResult::AccessDenied : IoResult::Ok;

    uint32_t permissions = status.permissions;
    const auto permit = [&](uint32_t wanted) {
        const IoResult result = wanted == permissions ? IoResult::Ok : host::SetPermissions(hostPath, wanted);
        if (!Failed(result)) permissions = wanted;
        return result;
    };
    IoResult result = IoResult::Ok;
    if (changes & STORED) {
        // The host lets only those who may write to a file change its extended attributes.
        result = permit(permissions | host::OWNER_WRITE);
        if (!Failed(result)) result = host::SetExtended(hostPath, STORE_NAME, ValueFor(attributes, hostPath));
    }
    // This comes after the extended attribute, for which a read-only file has to be writable: 0444
    // becomes 0644 for the change and returns to 0444 here.
    if (!Failed(result)) result = permit(PermissionsFor(attributes, status));
    if (Failed(result)) permit(status.permissions);
    return result;
}

void FoldAttributes(Attributes attributes, const std::string& hostPath, host::FileDetails& details) {
    details.status.permissions = PermissionsFor(attributes, details.status);
    // Details taken from another file may carry its value, which would otherwise survive when the
    // new name needs none.
    details.extended.erase(STORE_NAME);
    if (const auto value = ValueFor(attributes, hostPath)) details.extended[STORE_NAME] = *value;
}

}  // namespace dos
