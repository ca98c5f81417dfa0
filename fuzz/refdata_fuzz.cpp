// SPDX-License-Identifier: MIT
// The reference-table reader on arbitrary text: parsing and building rows of every table class
// must answer rows or error lines, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/refdata/D2TableMgr.h"
#include "foundation/refdata/RefBase.h"
#include "platform/core/Log.h"

namespace {

template <class T>
void Build(const TableRows& rows) {
    OrderedMap<int32_t, T> map;
    D2TableMgr::LoadByTable(map, rows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Log::SetStderr(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    TableRows rows = D2TableMgr::LoadTableByText("fuzz", text, 2, 3);
    Build<RefBuild>(rows);
    Build<RefUpgrade>(rows);
    Build<RefBuildTips>(rows);
    platform::Log::ClearHistory();
    return 0;
}
