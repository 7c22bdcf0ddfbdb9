// The debugger's loopback connection through POSIX sockets (vantor-host).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "interp/debug_socket.h"

namespace debug_socket {

intptr_t ConnectLoopback(uint16_t port) {
  // IPv4 TCP to the loopback address only.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return kNone;
  sockaddr_in address;
  memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
    // The socket is closed when connect fails, so a failed attempt holds no descriptor.
    close(s);
    return kNone;
  }
  return s;
}

bool SendAll(intptr_t socket, const char *data, size_t length) {
  while (length > 0) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE; the
    // loop is there because send may write only part of the data.
    ssize_t n = send(static_cast<int>(socket), data, length, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

long Receive(intptr_t socket, char *buffer, size_t size) {
  return recv(static_cast<int>(socket), buffer, size, 0);
}

void Close(intptr_t socket) {
  // shutdown before close wakes a recv that is blocked in the reader thread.
  shutdown(static_cast<int>(socket), SHUT_RDWR);
  close(static_cast<int>(socket));
}

}  // namespace debug_socket
