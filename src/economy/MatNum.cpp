#include "economy/MatNum.h"

#include "foundation/core/LocalSave.h"

MatNum::MatNum(int32_t bh) : NUM_("NUM"), bh(bh) {
    LoadData();
}

void MatNum::LoadData() {
    NUM = NUM_ + std::to_string(bh);
    m_Num = LocalSave::GetInt(NUM, 0);
}

void MatNum::SetNum(int32_t value) {
    m_Num = value;
    LocalSave::SetInt(NUM, value);
}

void MatNum::SetMaxNum(int32_t num) {
    NumMax = num;
    UseNum = num - Num();
}
