// SPDX-License-Identifier: MIT
#pragma once
// One storable material's stock: units stored (saved), capacity, and room not yet claimed.
#include <cstdint>
#include <string>

// Stock arithmetic meets saved values: sums are formed in 64 bits and kept at the int32 limits.
int32_t SaturatedInt(int64_t value);

class MatNum {
  public:
    explicit MatNum(int32_t bh);

    std::string NUM;
    std::string NUM_;
    int32_t m_Num = 0;
    // Capacity minus stock minus what workers are on their way to bring; not saved.
    int32_t UseNum = 0;
    int32_t bh = 0;
    int32_t NumMax = 0;

    int32_t Num() const { return m_Num; }
    void SetNum(int32_t value);

    // A new capacity forgets every outstanding claim: the room is recounted from the stock.
    void SetMaxNum(int32_t num);

  private:
    void LoadData();
};
