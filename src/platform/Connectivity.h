#pragma once
// Is the Internet reachable (before mail and maps)? An unknown state counts as online.

namespace platform {

class Connectivity {
public:
    virtual ~Connectivity() = default;
    virtual bool isOnline() const = 0;
};

class QtConnectivity final : public Connectivity {
public:
    bool isOnline() const override;
};

} // namespace platform
