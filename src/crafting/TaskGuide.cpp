// SPDX-License-Identifier: MIT
#include "crafting/TaskGuide.h"

#include "foundation/core/LocalSave.h"
#include "foundation/core/Send.h"
#include "foundation/windows/ScreenLink.h"
#include "platform/core/Log.h"

// Keeps the tutorial's stage and its position in the guided order, both written to LocalSave by
// their setters. Init loads them and sends mended values through the same setters, so the save is
// corrected too; it has to run before the other calls for saved progress to count. GuideNumAdd
// moves the position, while GuideToUpgrade and GuideToNone move the stage from Craft to Upgrade to
// None and do nothing from another stage.
void TaskGuide::Init() {
    const int32_t stage = LocalSave::GetInt(GUIDE, ToInt(GuideCdt::Craft));
    if (stage < ToInt(GuideCdt::Craft) || stage > ToInt(GuideCdt::None)) {
        platform::Log::Error(GUIDE + " holds stage " + std::to_string(stage) + ", read as Craft");
        SetGuide(GuideCdt::Craft);
    } else {
        m_Guide = static_cast<GuideCdt>(stage);
    }
    const int32_t position = LocalSave::GetInt(BUILDGUIDENUM, 0);
    if (position < 0 || position > kSteps) {
        // The nearest end of the range is taken: -3 becomes 0 and 12 becomes 8, which counts as
        // every step done.
        const int32_t mended = position < 0 ? 0 : kSteps;
        platform::Log::Error(BUILDGUIDENUM + " holds " + std::to_string(position) +
                             ", outside 0.." + std::to_string(kSteps) + "; read as " +
                             std::to_string(mended));
        SetBuildGuideNum(mended);
    } else {
        m_BuildGuideNum = position;
    }
    // Every step done but the guide still running: the lists would lock every entry for good.
    if (m_BuildGuideNum >= kSteps && m_Guide != GuideCdt::None) {
        platform::Log::Error(GUIDE + " still runs after its last step; the guide is over");
        SetGuide(GuideCdt::None);
    }
}

void TaskGuide::SetGuide(GuideCdt value) {
    m_Guide = value;
    LocalSave::SetInt(GUIDE, ToInt(value));
}

void TaskGuide::SetBuildGuideNum(int32_t value) {
    m_BuildGuideNum = value;
    LocalSave::SetInt(BUILDGUIDENUM, value);
}

int32_t TaskGuide::GetGuideNum() const {
    if (m_BuildGuideNum < 0 || m_BuildGuideNum >= kSteps) {
        platform::Log::Error("the guide has no step " + std::to_string(m_BuildGuideNum));
        return -1;
    }
    return BuildeGuideTurn[static_cast<size_t>(m_BuildGuideNum)];
}

void TaskGuide::GuideNumAdd() {
    SetBuildGuideNum(m_BuildGuideNum + 1);
    // The step from 7 to 8 ends the guide only if the stage is already Upgrade, since GuideToNone
    // ignores Craft.
    if (m_BuildGuideNum >= kSteps) GuideToNone();
}

void TaskGuide::GuideToUpgrade() {
    if (m_Guide != GuideCdt::Craft) return;
    SetGuide(GuideCdt::Upgrade);
    Send::SendMsg(SendType::ChangeBuildTipState, {BuildTipState::Enable});
}

void TaskGuide::GuideToNone() {
    if (m_Guide != GuideCdt::Upgrade) return;
    SetGuide(GuideCdt::None);
    ScreenLink::Get().ShowCon(kCongratulation);
}
