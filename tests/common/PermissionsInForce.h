#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While one lives, the calling thread, and every thread it starts meanwhile,
// meets file permissions as any user does. Root (a container, a build
// machine) otherwise writes into read-only files and folders regardless, so
// a test of a read-only folder would show nothing. For other users it
// changes nothing: they meet the permissions anyway.
class PermissionsInForce
{
public:
    PermissionsInForce()
    {
        if (geteuid() != 0)
            return;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~PermissionsInForce()
    {
        if (dropped_)
            syscall(SYS_capset, &header_, saved_);
    }
    PermissionsInForce(const PermissionsInForce &) = delete;
    PermissionsInForce &operator=(const PermissionsInForce &) = delete;

    // False when this process could not give up its right to override them.
    bool inForce() const { return geteuid() != 0 || dropped_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};
