// SPDX-License-Identifier: MIT
// Opening a save from arbitrary bytes, on a sound disk and on a failing one: the rules are in
// save_fuzz_check.h; a broken one stops the fuzzer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "save_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Log::SetStderr(false);
    static save_fuzz::SaveOpenCheck check(std::filesystem::temp_directory_path() /
                                          ("liftoff-save-fuzz-" + std::to_string(getpid())));
    const std::string broken = check.Run(std::string(reinterpret_cast<const char*>(data), size));
    platform::Log::ClearHistory();
    if (!broken.empty()) {
        std::fprintf(stderr, "save_fuzz: %s\n", broken.c_str());
        __builtin_trap();
    }
    return 0;
}
