// SPDX-License-Identifier: MIT
#pragma once
// The one installed implementation of a seam: a lower layer calls `Get()`, the spine (and a
// test fixture) installs the implementation from above with `Install`. Until something is
// installed, and after `Install(nullptr)`, `Get()` answers the seam's null implementation,
// which does nothing and answers neutral values, so a lower layer never meets an absent seam.
#include <memory>

template <class Seam, class Null = Seam>
class SeamSlot {
  public:
    static Seam& Get() {
        std::unique_ptr<Seam>& installed = Slot();
        return installed ? *installed : NullOne();
    }
    static void Install(std::unique_ptr<Seam> seam) { Slot() = std::move(seam); }

  private:
    // Never destroyed: a manager torn down at exit may still call through the seam.
    static std::unique_ptr<Seam>& Slot() {
        static auto* slot = new std::unique_ptr<Seam>();
        return *slot;
    }
    static Seam& NullOne() {
        static auto* none = new Null();
        return *none;
    }
};
