#pragma once
// TestSDKSettings: the SDK test build's configuration (settings asset "TestSDKSettings"):
// the rewarded ad-unit ids its ad buttons use and the callback address of its test
// order. The shipped values are placeholders.
#include <string>
#include <vector>

#include "engine/data/FieldVisitor.h"
#include "engine/data/Resources.h"

class TestSDKSettings : public engine::DataAsset {
public:
    std::vector<std::string> rewardedAdUnitIds;
    std::string callBackUrl;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("rewardedAdUnitIds", rewardedAdUnitIds);
        v.Field("callBackUrl", callBackUrl);
    }
};
