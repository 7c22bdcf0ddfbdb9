// Standard input and output as bytes: on Windows the C runtime would turn LF into CR LF, which
// breaks generated files and the language server's counted messages.
#pragma once

void UseBinaryStandardStreams();
