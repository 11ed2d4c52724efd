#pragma once

// What the path monitor reports: whether the device can reach the network.
struct NetworkPath
{
    enum class Status { satisfied, unsatisfied, requiresConnection };
    Status status = Status::unsatisfied;

    friend bool operator==(const NetworkPath &, const NetworkPath &) = default;
};
