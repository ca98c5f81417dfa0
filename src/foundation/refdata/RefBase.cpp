#include "foundation/refdata/RefBase.h"

// Placeholder bodies: the table loader fills these in.
const RowCells* RefBase::lineValue = nullptr;

void RefBase::LoadByLine(const RowCells& cells, int32_t lineNumber) {
    lineValue = &cells;
    line = lineNumber;
}

int32_t RefBase::GetInt(const std::string&) const {
    return 0;
}
float RefBase::GetFloat(const std::string&) const {
    return 0;
}
std::string RefBase::GetString(const std::string&) const {
    return {};
}
int32_t RefBase::GetEnumValue(const std::string&, const std::string&,
                              std::optional<int32_t> (*)(const std::string&),
                              bool (*)(int32_t)) const {
    return 0;
}

OrderedMap<int32_t, RefBuild>& RefBuild::cacheMap() {
    static OrderedMap<int32_t, RefBuild> map;
    return map;
}
OrderedMap<int32_t, RefUpgrade>& RefUpgrade::cacheMap() {
    static OrderedMap<int32_t, RefUpgrade> map;
    return map;
}
OrderedMap<int32_t, RefBuildTips>& RefBuildTips::cacheMap() {
    static OrderedMap<int32_t, RefBuildTips> map;
    return map;
}
void RefBuild::LoadByLine(const RowCells& c, int32_t n) {
    RefBase::LoadByLine(c, n);
}
void RefUpgrade::LoadByLine(const RowCells& c, int32_t n) {
    RefBase::LoadByLine(c, n);
}
void RefBuildTips::LoadByLine(const RowCells& c, int32_t n) {
    RefBase::LoadByLine(c, n);
}
