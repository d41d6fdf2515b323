#pragma once
// Takes from the calling process the capabilities with which root passes
// over file permissions, so that it meets them as an ordinary user does:
// read, write and search bits hold, and only a file's owner may change its
// mode. The process keeps its user and group, so it still reaches every
// file that its parent reaches (the test programs in a private checkout).
// Made of system calls only: safe between fork and exec.

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace normaprofil::testing {

inline constexpr int permissionBypassCapabilities[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

namespace detail {

struct CapabilitySets {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};

    bool read() { return ::syscall(SYS_capget, &header, data) == 0; }
    bool write() { return ::syscall(SYS_capset, &header, data) == 0; }
    bool effective(int cap) const { return (data[CAP_TO_INDEX(cap)].effective & CAP_TO_MASK(cap)) != 0; }
    bool permitted(int cap) const { return (data[CAP_TO_INDEX(cap)].permitted & CAP_TO_MASK(cap)) != 0; }
    void clear(int cap) {
        data[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        data[CAP_TO_INDEX(cap)].permitted &= ~CAP_TO_MASK(cap);
        data[CAP_TO_INDEX(cap)].inheritable &= ~CAP_TO_MASK(cap);
    }
};

}  // namespace detail

// Takes `capabilities` from the effective, permitted and inheritable sets;
// false when that fails or they are still held afterwards.
template <typename Capabilities>
bool dropCapabilities(const Capabilities& capabilities) {
    detail::CapabilitySets sets;
    if (!sets.read()) return false;
    // Clearing them from the permitted set clears them from the ambient set too.
    for (const int cap : capabilities) sets.clear(cap);
    if (!sets.write()) return false;
    detail::CapabilitySets now;
    if (!now.read()) return false;
    for (const int cap : capabilities) {
        if (now.effective(cap) || now.permitted(cap)) return false;
    }
    return true;
}

// Returns false when the capabilities could not be taken away. They stay
// away in every program the process starts.
inline bool dropPermissionBypass() {
    // No new privileges: a program started from here gets no capability that
    // its starter lacks, not even as root, nor through a set-user-ID file.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    detail::CapabilitySets sets;
    if (!sets.read()) return false;
    // The bounding set as well, where the process may change it; without
    // CAP_SETPCAP the rule above already keeps them from coming back.
    if (sets.effective(CAP_SETPCAP)) {
        for (const int cap : permissionBypassCapabilities) {
            if (::prctl(PR_CAPBSET_READ, cap, 0, 0, 0) == 1 && ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0)
                return false;
        }
    }
    return dropCapabilities(permissionBypassCapabilities);
}

}  // namespace normaprofil::testing
