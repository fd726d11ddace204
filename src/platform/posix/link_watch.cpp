// SPDX-License-Identifier: MIT
// What can change an interface's answer, told by the kernel as it happens: its link going
// up or down (carrier included) and its addresses coming and going, as routing netlink
// announces them to every listener.

#include "platform/platform.h"
#include "platform/posix/log.h"
#include "platform/posix/source_watch.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::posix {
namespace {

// The interface a link message names, or an empty name when it carries none.
QByteArray LinkName(const nlmsghdr& message)
{
    const auto* info = static_cast<const ifinfomsg*>(NLMSG_DATA(&message));
    int length = static_cast<int>(message.nlmsg_len) - static_cast<int>(NLMSG_LENGTH(sizeof *info));
    for (const rtattr* attribute = IFLA_RTA(info); RTA_OK(attribute, length);
         attribute = RTA_NEXT(attribute, length)) {
        if (attribute->rta_type == IFLA_IFNAME)
            return QByteArray(static_cast<const char*>(RTA_DATA(attribute)));
    }
    return {};
}

class LinkWatch : public SourceEvents {
public:
    LinkWatch(const QString& name, SourceMoved moved);

private:
    bool Drain() override;
    bool Concerns(const nlmsghdr& message);

    QByteArray name;
    // The interface's index, learnt again from its link messages: an interface made after
    // the watch began (a modem plugged in, pppd starting) gets a new one.
    unsigned index = 0;
};

LinkWatch::LinkWatch(const QString& interfaceName, SourceMoved moved)
    : SourceEvents(std::move(moved)), name(interfaceName.toLocal8Bit())
{
    index = ::if_nametoindex(name.constData());
    fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        qCInfo(lcPlatform) << "no routing netlink:" << std::strerror(errno);
        return;
    }
    Listen();
}

bool LinkWatch::Concerns(const nlmsghdr& message)
{
    switch (message.nlmsg_type) {
    case RTM_NEWLINK:
    case RTM_DELLINK: {
        const auto* info = static_cast<const ifinfomsg*>(NLMSG_DATA(&message));
        if (LinkName(message) == name)
            index = static_cast<unsigned>(info->ifi_index);
        return static_cast<unsigned>(info->ifi_index) == index;
    }
    case RTM_NEWADDR:
    case RTM_DELADDR:
        return static_cast<const ifaddrmsg*>(NLMSG_DATA(&message))->ifa_index == index;
    default:
        return false;
    }
}

bool LinkWatch::Drain()
{
    bool matters = false;
    alignas(nlmsghdr) char buffer[16384];
    ssize_t length = 0;
    while ((length = ::recv(fd, buffer, sizeof buffer, 0)) != 0) {
        if (length < 0 && errno == ENOBUFS) {
            // Messages were lost: whatever they said, a look tells.
            matters = true;
            continue;
        }
        if (length < 0)
            break;
        auto remaining = static_cast<unsigned>(length);
        for (auto* message = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(message, remaining);
             message = NLMSG_NEXT(message, remaining)) {
            if (Concerns(*message))
                matters = true;
        }
    }
    return matters;
}

} // namespace
} // namespace platform::posix

namespace platform {

bool WatchInterface(const QString& name, SourceMoved moved)
{
    StopWatching();
    return !name.isEmpty() && posix::RunAlone(std::make_unique<posix::LinkWatch>(name, std::move(moved)));
}

} // namespace platform
