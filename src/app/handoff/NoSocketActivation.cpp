// The front program links the D-Bus library statically so that handing a link over does not load
// the system's service-manager library and its dependencies. The library's only use of it is
// taking listening sockets from the service manager, which a bus client never does; these stand in
// for the two functions it names and report no such sockets.

extern "C" {

int sd_listen_fds(int) { return 0; }

int sd_is_socket(int, int, int, int) { return 0; }
}
