#include "app/shell/frames/rzoccmanager.h"

#include <gtest/gtest.h>

namespace {

// A site that counts how often it was deactivated.
class CountingSite : public OleControlSite {
public:
    void UIDeactivate() override { ++deactivations; }
    int deactivations = 0;
};

// Activating a site deactivates the one before it, once; activating the active one again
// changes nothing; a removed active site leaves none active.
TEST(RZOleControlContainer, OneSiteIsUIActiveAtATime) {
    std::unique_ptr<RZOleControlContainer> container = GetOccManager().CreateContainer(nullptr);
    ASSERT_NE(container, nullptr);
    CountingSite first;
    CountingSite second;
    container->OnUIActivate(&first);
    EXPECT_EQ(container->GetUIActiveSite(), &first);
    container->OnUIActivate(&first);
    EXPECT_EQ(first.deactivations, 0);
    container->OnUIActivate(&second);
    EXPECT_EQ(first.deactivations, 1);
    EXPECT_EQ(second.deactivations, 0);
    EXPECT_EQ(container->GetUIActiveSite(), &second);
    container->OnSiteRemoved(&first);
    EXPECT_EQ(container->GetUIActiveSite(), &second);
    container->OnSiteRemoved(&second);
    EXPECT_EQ(container->GetUIActiveSite(), nullptr);
    container->OnUIActivate(&first);
    EXPECT_EQ(second.deactivations, 0);
}

} // namespace
