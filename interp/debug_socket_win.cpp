// The debugger's loopback connection through Winsock (the engine).
#include <winsock2.h>

#include <cstring>

#include "interp/debug_socket.h"

namespace debug_socket {

// Winsock 2.2 is started first; each failed step returns kNone, and a failed connect closes its
// socket so none stays open. The SOCKET comes back widened to intptr_t.
intptr_t ConnectLoopback(uint16_t port) {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return kNone;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return kNone;
  sockaddr_in address;
  memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
    closesocket(s);
    return kNone;
  }
  return static_cast<intptr_t>(s);
}

bool SendAll(intptr_t socket, const char *data, size_t length) {
  while (length > 0) {
    // send takes an int length, so each call is capped at 65536 bytes; a partial send advances
    // data and loops, and an error or 0 gives false.
    int chunk = length > 65536 ? 65536 : static_cast<int>(length);
    int n = send(static_cast<SOCKET>(socket), data, chunk, 0);
    if (n <= 0) return false;
    data += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

long Receive(intptr_t socket, char *buffer, size_t size) {
  // Same cap as SendAll; returns recv's count, which is 0 when the peer has closed.
  int chunk = size > 65536 ? 65536 : static_cast<int>(size);
  return recv(static_cast<SOCKET>(socket), buffer, chunk, 0);
}

void Close(intptr_t socket) {
  shutdown(static_cast<SOCKET>(socket), SD_BOTH);
  closesocket(static_cast<SOCKET>(socket));
}

}  // namespace debug_socket
