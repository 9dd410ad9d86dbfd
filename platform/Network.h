#pragma once
// Network reachability, as the device reports it. This base class answers what it was last told
// (reachable through a local network at first); the automation runner switches it, and a phone
// build's subclass would ask the system.
namespace platform {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Network {
public:
    virtual ~Network() = default;

    virtual NetworkReachability InternetReachability() const { return _reachability; }
    void SetReachability(NetworkReachability reachability) { _reachability = reachability; }

private:
    NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace platform
