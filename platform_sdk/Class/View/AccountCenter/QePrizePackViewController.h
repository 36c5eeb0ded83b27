#pragma once

#include <string>

#include "runtime/uikit/UIViewController.h"

// The account centre's gift-pack page: the packs the player can still claim and those already
// claimed, with the beginner card above the claimable list.
class QePrizePackViewController : public uikit::UIViewController {
public:
    QePrizePackViewController() = default;
    ~QePrizePackViewController() override = default;

    std::string className() const override { return "QePrizePackViewController"; }
};
