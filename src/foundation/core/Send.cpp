// SPDX-License-Identifier: MIT
#include "foundation/core/Send.h"

// One shared, immutable empty payload, built on first use.
const MsgArgs& EmptyArgs() {
    static const MsgArgs empty;
    return empty;
}
