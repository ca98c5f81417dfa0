// SPDX-License-Identifier: MIT
#include "economy/MatNum.h"

#include <algorithm>
#include <limits>

#include "foundation/core/LocalSave.h"

int32_t SaturatedInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

MatNum::MatNum(int32_t bh) : NUM_("NUM"), bh(bh) {
    LoadData();
}

void MatNum::LoadData() {
    NUM = NUM_ + std::to_string(bh);
    // Workers only take out what is there, so no run stores less than nothing. A stock above
    // the capacity is sound: a reward may bring more than the storage holds.
    m_Num = LocalSave::GetIntInRange(NUM, 0, 0, std::numeric_limits<int32_t>::max(), "stock");
}

void MatNum::SetNum(int32_t value) {
    m_Num = value;
    LocalSave::SetInt(NUM, value);
}

void MatNum::SetMaxNum(int32_t num) {
    NumMax = num;
    UseNum = SaturatedInt(int64_t{num} - Num());
}
