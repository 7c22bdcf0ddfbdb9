// The debugger's connection to the adapter that started the program: one TCP connection to a
// port of the loopback address, nothing else (no listening socket, no other host).
#pragma once
#include <cstddef>
#include <cstdint>

namespace debug_socket {

constexpr intptr_t kNone = -1;

// Connects to 127.0.0.1:port; kNone when that fails.
intptr_t ConnectLoopback(uint16_t port);
bool SendAll(intptr_t socket, const char *data, size_t length);
// Bytes received into buffer; 0 or less when the connection is gone.
long Receive(intptr_t socket, char *buffer, size_t size);
// Ends the connection; a Receive waiting on it returns.
void Close(intptr_t socket);

}  // namespace debug_socket
