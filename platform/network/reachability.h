#pragma once
// How far the computer reaches over the network, as the system reports it.

namespace plat {

// Unknown: no report (no backend); Disconnected: no network; Local: the local network only;
// Site: a site's network without the internet; Online: the internet.
enum class Reachability { Unknown, Disconnected, Local, Site, Online };

// What the system reports now; Unknown when no report can be had.
Reachability GetNetworkReachability();

// Whether the computer reaches the internet: true when online and when nothing is known
// (a system without a report is not held offline), false otherwise.
bool ReachesInternet(Reachability reachability);

} // namespace plat
