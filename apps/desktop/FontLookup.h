// SPDX-License-Identifier: MIT
#pragma once
// The game's one typeface, found through fontconfig: the file of "DejaVu Sans" (the face the
// interface is laid out for) or, without it, the sans-serif face fontconfig offers instead.
#include <string>

// The font file's path; "" when fontconfig knows no scalable font at all, with `error` saying
// what to install.
std::string FindInterfaceFont(std::string& error);
