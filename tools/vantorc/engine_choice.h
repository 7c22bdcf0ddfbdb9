// Which engine a program is built into: vantorc finds the engines beside itself, the 32-bit
// one (the product) by default, the 64-bit one with --arch 64.
#pragma once
#include <string>
#include <vector>

// 32 or 64 for a Windows executable for x86 or x86-64, 0 for anything else.
int ExecutableBits(const std::string &bytes);

// The file names beside vantorc that may hold the engine of that many bits, in the order they
// are tried: vantor.exe is the package's 32-bit engine and, in a build folder, that build's.
std::vector<std::string> EngineNames(int bits);
