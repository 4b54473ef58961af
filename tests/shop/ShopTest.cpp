/*
 * Drives the weapon shop through the menu's own buttons and checks what the player sees against
 * what the store keeps. A test usually enters the menu, puts money or a selection in the store,
 * opens the shop and clicks; it then reads texts, active flags and saved keys. Tests that need a
 * saved state before the menu loads call StartGame, write to the store and then call LoadMenu.
 * Prices and titles come from the live catalog, so they can change without breaking the tests,
 * while a few fixed indices and kit positions cannot.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "frontend/MenuTestScene.h"
#include "shop/GameInventory.h"
#include "state/StaticKey.h"

namespace {

// Weapons are named here by their index in allInventoryInformation, which also names the rows on
// screen and the per-weapon keys in the store. VexoWeaponOrderIndex is a separate numbering, and
// the two must not be mixed.
class ShopTest : public MenuTestScene {
 protected:
  static inline const std::string kShop = "Canvas/InventoryScreen/";
  GameInventory& shop() { return *GameInventory::instance.Get(); }
  int Count() { return static_cast<int>(shop().allInventoryInformation.size()); }
  int FirstOf(InventoryGame::gunType slot, InventoryGame::buyingType currency) {
    // Starts at 1 because entry 0 is the weapon the player starts with, so it can't serve as
    // something to buy. The result is -1 when no entry has both the slot and the currency.
    for (int i = 1; i < Count(); ++i) {
      const auto& entry = shop().allInventoryInformation[static_cast<std::size_t>(i)];
      if (entry.gunType == slot && entry.buyingType == currency) return i;
    }
    return -1;
  }
  std::string RowInfo(int i) {
    // The index appears twice because the row sits inside a holder of the same name: weapon 3 is
    // at "3/3/SelectInfo/InfoText".
    return TextAt(kShop + "InventoryContent/" + std::to_string(i) + "/" + std::to_string(i) + "/SelectInfo/InfoText");
  }
  // Jumps straight to a weapon by writing the saved selection and redrawing, instead of clicking
  // Next until it comes up. The Next and Previous buttons work on the same key, so browsing can go
  // on from here.
  void Show(int weapon) {
    store->SetInt(StaticKey::LastWeaponSelectInInventory, weapon);
    ui().GameInventoryScreenUI();
  }
};

// Nothing is written to the store first, so these numbers are the ones a new player gets. The 7 is
// the starting weapon's kit position, and later tests expect it again in VexoPrimaryWeapon.
TEST_F(ShopTest, FirstStartShowsTheSeededLoadout) {
  EnterMenu();
  Click(kMenu + "ShopButton");
  EXPECT_EQ(TextAt(kShop + "TopBar/GrenadeCounter/GrenadeText"), "5");
  EXPECT_EQ(TextAt(kShop + "TopBar/ArmorCounter/ArmorText"), "2");
  EXPECT_EQ(TextAt(kShop + "TopBar/CashCounter/CashText"), "50");
  EXPECT_EQ(RowInfo(0), "Primary");
  EXPECT_TRUE(Active(kShop + "Detail/GunTypeInfo"));
  EXPECT_FALSE(Active(kShop + "Detail/BuyButton"));
  EXPECT_EQ(shop().allInventoryInformation[0].VexoWeaponOrderIndex, 7);
}

// Guards what the other tests take from the catalog: a secondary, and a primary sold for medals
// that is not entry 0.
TEST_F(ShopTest, CatalogIsPlayableContent) {
  EnterMenu();
  ASSERT_GE(Count(), 10);
  int secondaries = 0;
  for (const auto& entry : shop().allInventoryInformation) {
    EXPECT_TRUE(entry.VexoWeaponOrderIndex >= 0 && entry.VexoWeaponOrderIndex < 16 && entry.VexoWeaponOrderIndex != 10)
        << entry.inventoryTitle;
    if (entry.gunType == InventoryGame::gunType::Secondary) ++secondaries;
  }
  EXPECT_GE(secondaries, 1);
  EXPECT_GE(FirstOf(InventoryGame::gunType::Primary, InventoryGame::buyingType::Medal), 1);
}

TEST_F(ShopTest, BrowsingWrapsAtBothEnds) {
  EnterMenu();
  Click(kMenu + "ShopButton");
  Show(Count() - 1);
  // From the last weapon Next must land on 0, and Previous must then lead back to the last, so one
  // round trip covers both ends.
  Click(kShop + "Detail/NextButton");
  EXPECT_EQ(store->GetInt(StaticKey::LastWeaponSelectInInventory), 0);
  Click(kShop + "Detail/PreviousButton");
  EXPECT_EQ(store->GetInt(StaticKey::LastWeaponSelectInInventory), Count() - 1);
  EXPECT_EQ(TextAt(kShop + "Detail/GunHeading"), shop().allInventoryInformation.back().inventoryTitle);
}

TEST_F(ShopTest, BuyingWithExactlyEnoughCashSucceeds) {
  EnterMenu();
  const int weapon = FirstOf(InventoryGame::gunType::Primary, InventoryGame::buyingType::Cash);
  const int price = shop().allInventoryInformation[static_cast<std::size_t>(weapon)].inventoryPrice;
  // The balance equals the price, so a purchase that demanded more than the price would fail here,
  // and a correct one leaves exactly 0.
  store->SetInt(StaticKey::Cash, price);
  Click(kMenu + "ShopButton");
  Show(weapon);
  Click(kShop + "Detail/BuyButton");
  EXPECT_EQ(store->GetInt(StaticKey::Cash), 0);
  EXPECT_TRUE(StaticKey::GetFlag(*store, StaticKey::Indexed(StaticKey::ItemBuyStatus, weapon)));
  EXPECT_TRUE(Active("Canvas/PopUpSuccessfulScreen"));
  EXPECT_TRUE(Active("Canvas/InventoryScreen"));
  EXPECT_EQ(TextAt(kShop + "TopBar/CashCounter/CashText"), "0");
  // Buying also equips: the new weapon takes the "Primary" mark, and the starting one falls back
  // to "Owned" without being lost.
  EXPECT_EQ(RowInfo(weapon), "Primary");
  EXPECT_EQ(RowInfo(0), "Owned");
  Click("Canvas/PopUpSuccessfulScreen/Panel/OkButton");
  EXPECT_FALSE(Active("Canvas/PopUpSuccessfulScreen"));
}

TEST_F(ShopTest, OneShortFailsAndChangesNothing) {
  EnterMenu();
  // The two log texts differ, so the message left by the cash case can't satisfy the check for
  // medals.
  const struct {
    InventoryGame::buyingType currency;
    std::string_view key;
    const char* log;
  } cases[] = {{InventoryGame::buyingType::Cash, StaticKey::Cash, "Cash Is Low"},
               {InventoryGame::buyingType::Medal, StaticKey::Medal, "Medal Is Low"}};
  Click(kMenu + "ShopButton");
  for (const auto& c : cases) {
    const int weapon = FirstOf(InventoryGame::gunType::Primary, c.currency);
    const int price = shop().allInventoryInformation[static_cast<std::size_t>(weapon)].inventoryPrice;
    // One below the price is the largest balance that must still be refused. Together with the
    // exact-price test this pins the limit from both sides.
    store->SetInt(c.key, price - 1);
    Show(weapon);
    Click(kShop + "Detail/BuyButton");
    EXPECT_EQ(store->GetInt(c.key), price - 1) << c.log;
    EXPECT_FALSE(StaticKey::GetFlag(*store, StaticKey::Indexed(StaticKey::ItemBuyStatus, weapon))) << c.log;
    EXPECT_TRUE(rl::Log::Contains(c.log));
    EXPECT_TRUE(Active("Canvas/PopUpFaildScreen")) << c.log;
    EXPECT_FALSE(Active("Canvas/PopUpSuccessfulScreen")) << c.log;
    Click("Canvas/PopUpFaildScreen/Panel/OkButton");
  }
}

TEST_F(ShopTest, BuyingASecondaryEquipsItAndLeavesThePrimaryAlone) {
  EnterMenu();
  const int weapon = FirstOf(InventoryGame::gunType::Secondary, InventoryGame::buyingType::Cash);
  const auto& entry = shop().allInventoryInformation[static_cast<std::size_t>(weapon)];
  store->SetInt(StaticKey::Cash, entry.inventoryPrice);
  Click(kMenu + "ShopButton");
  Show(weapon);
  Click(kShop + "Detail/BuyButton");
  // An equipped weapon is saved twice: SecondaryWeapon holds its catalog index and
  // VexoSecondaryWeapon its kit position. A change to equipping has to keep the pair in step.
  EXPECT_EQ(store->GetInt(StaticKey::SecondaryWeapon), weapon);
  EXPECT_EQ(store->GetInt(StaticKey::VexoSecondaryWeapon), entry.VexoWeaponOrderIndex);
  // The primary key must stay absent, not merely unchanged. Row 0 still reads "Primary" below, so
  // a missing key has to count as the starting weapon.
  EXPECT_FALSE(store->HasKey(StaticKey::PrimaryWeapon));
  EXPECT_EQ(store->GetInt(StaticKey::VexoPrimaryWeapon), 7);
  EXPECT_EQ(RowInfo(weapon), "Secondary");
  EXPECT_EQ(RowInfo(0), "Primary");
  EXPECT_EQ(TextAt(kShop + "Detail/GunTypeInfo/Text"), "Secondary");
}

TEST_F(ShopTest, OpeningTheMenuEquipsNothing) {
  // The panel was left on a weapon that is not owned.
  StartGame();
  // Written before LoadMenu, so the menu is built with this selection already saved. Drawing the
  // panel for it must not equip it as a side effect.
  store->SetInt(StaticKey::LastWeaponSelectInInventory, 3);
  LoadMenu();
  EXPECT_FALSE(store->HasKey(StaticKey::PrimaryWeapon));
  EXPECT_FALSE(store->HasKey(StaticKey::SecondaryWeapon));
  EXPECT_EQ(store->GetInt(StaticKey::VexoPrimaryWeapon), 7);
  // With no secondary equipped the saved kit position is -1, since 0 is a valid position.
  EXPECT_EQ(store->GetInt(StaticKey::VexoSecondaryWeapon), -1);
  // The shop was not opened in this test, so the check reads the button's own flag.
  EXPECT_TRUE(ui().gunBuyButton->activeSelf());
}

TEST_F(ShopTest, EquippingAnOwnedWeaponMovesTheMarker) {
  // Entry 2 has to be a primary, because the checks below read the primary keys and expect
  // "Primary" in its row.
  const int owned = 2;
  StartGame();
  // Marks the weapon as bought without paying, so the panel offers Use and the click tests
  // equipping alone.
  store->SetInt(StaticKey::Indexed(StaticKey::ItemBuyStatus, owned), 1);
  LoadMenu();
  Click(kMenu + "ShopButton");
  Show(owned);
  EXPECT_TRUE(Active(kShop + "Detail/UseButton"));
  Click(kShop + "Detail/UseButton");
  EXPECT_EQ(store->GetInt(StaticKey::PrimaryWeapon, -1), owned);
  EXPECT_EQ(store->GetInt(StaticKey::VexoPrimaryWeapon),
            shop().allInventoryInformation[static_cast<std::size_t>(owned)].VexoWeaponOrderIndex);
  EXPECT_EQ(RowInfo(owned), "Primary");
  EXPECT_EQ(RowInfo(0), "Owned");
}

// The price an owned weapon no longer has gives way to what it is to the player.
TEST_F(ShopTest, PanelShowsOwnedOrEquippedInsteadOfThePriceAndThePricesCurrency) {
  const int owned = 2;
  StartGame();
  store->SetInt(StaticKey::Indexed(StaticKey::ItemBuyStatus, owned), 1);
  LoadMenu();
  Click(kMenu + "ShopButton");
  // A weapon the player has shows a word and no icon; one for sale shows its price and the icon of
  // its currency.
  struct Case {
    int weapon;
    std::string price;
    bool cashIcon;
    bool medalIcon;
  };
  const auto price = [this](int w) {
    return std::to_string(shop().allInventoryInformation[static_cast<std::size_t>(w)].inventoryPrice);
  };
  const int forCash = FirstOf(InventoryGame::gunType::Secondary, InventoryGame::buyingType::Cash);
  const int forMedals = FirstOf(InventoryGame::gunType::Primary, InventoryGame::buyingType::Medal);
  // A miss would be -1, which price() would cast to a huge index, so the test stops before the
  // table below is built.
  ASSERT_GE(forMedals, 1);
  // In this order each icon must also be switched off again.
  const Case cases[] = {
      {0, "Equipped", false, false},
      {forCash, price(forCash), true, false},
      {forMedals, price(forMedals), false, true},
      {forCash, price(forCash), true, false},
      {forMedals, price(forMedals), false, true},
      {owned, "Owned", false, false},
  };
  for (const Case& c : cases) {
    Show(c.weapon);
    EXPECT_EQ(TextAt(kShop + "Detail/Price/PriceValue"), c.price) << c.weapon;
    EXPECT_EQ(Active(kShop + "Detail/Price/CashIcon"), c.cashIcon) << c.weapon;
    EXPECT_EQ(Active(kShop + "Detail/Price/MedalIcon"), c.medalIcon) << c.weapon;
  }
}

// Each row shows the icon of its own currency and not the other's.
TEST_F(ShopTest, EveryRowShowsOnlyItsOwnCurrencysIcon) {
  EnterMenu();
  Click(kMenu + "ShopButton");
  int medals = 0;
  for (int i = 0; i < Count(); ++i) {
    const bool inMedals =
        shop().allInventoryInformation[static_cast<std::size_t>(i)].buyingType == InventoryGame::buyingType::Medal;
    medals += inMedals ? 1 : 0;
    const std::string row = kShop + "InventoryContent/" + std::to_string(i) + "/" + std::to_string(i) + "/BuyInfo/";
    // An owned row may hide its whole price line; the icons beneath are still set.
    ASSERT_NE(At(row + "CashImage"), nullptr) << i;
    ASSERT_NE(At(row + "MedalImage"), nullptr) << i;
    EXPECT_EQ(At(row + "CashImage")->activeSelf(), !inMedals) << i;
    EXPECT_EQ(At(row + "MedalImage")->activeSelf(), inMedals) << i;
  }
  // Without a medal row the loop would pass having tested only the cash side.
  EXPECT_GE(medals, 1);
}

// The panel reads the kit's own figures: the stat bars and the kind of gun.
TEST_F(ShopTest, PanelShowsTheKitsWeaponFiguresAsBars) {
  EnterMenu();
  Click(kMenu + "ShopButton");
  const auto bar = [this](const char* stat) {
    rl::GameObject* fill = At(kShop + "Detail/Stats/" + stat + "/Bar/Fill");
    // A missing fill gives -1, which can't be mistaken for the full or the empty bar expected
    // below.
    return fill != nullptr ? fill->GetComponent<rl::Image>()->fillAmount() : -1.0f;
  };
  // Show() takes a catalog index, so a kit position has to be looked up first.
  const auto index = [this](int kitPosition) {
    for (int i = 0; i < Count(); ++i) {
      if (shop().allInventoryInformation[static_cast<std::size_t>(i)].VexoWeaponOrderIndex == kitPosition) return i;
    }
    return -1;
  };
  Show(index(12));  // the heaviest sniper: the best damage on sale, and a scope
  // The heading carries the weapon's own name, while the title gives its kind and slot, so the two
  // must differ.
  EXPECT_NE(TextAt(kShop + "Detail/GunTitle"), TextAt(kShop + "Detail/GunHeading"));
  EXPECT_EQ(TextAt(kShop + "Detail/GunTitle"), "Sniper rifle  \u00B7  primary weapon");
  EXPECT_FLOAT_EQ(bar("Damage"), 1.0f);
  EXPECT_GT(bar("Zoom"), 0.5f);
  EXPECT_LT(bar("FireRate"), 0.2f);
  Show(0);  // the starting rifle: no scope
  EXPECT_EQ(TextAt(kShop + "Detail/GunTitle"), "Rifle  \u00B7  primary weapon");
  // A gun without a scope leaves the zoom bar quite empty, while its damage must fall strictly
  // between nothing and the best on sale.
  EXPECT_FLOAT_EQ(bar("Zoom"), 0.0f);
  EXPECT_GT(bar("Damage"), 0.0f);
  EXPECT_LT(bar("Damage"), 1.0f);
}

TEST_F(ShopTest, ADamagedPanelIndexShowsTheFirstWeapon) {
  StartGame();
  // 500 stands for a saved index past the end of the catalog.
  store->SetInt(StaticKey::LastWeaponSelectInInventory, 500);
  LoadMenu();
  Click(kMenu + "ShopButton");
  EXPECT_EQ(TextAt(kShop + "Detail/GunHeading"), shop().allInventoryInformation[0].inventoryTitle);
  Click(kShop + "Detail/NextButton");
  // Next has to count from the weapon shown, 0, and so save 1. Stepping from the stored 500 would
  // not end there.
  EXPECT_EQ(store->GetInt(StaticKey::LastWeaponSelectInInventory), 1);
}

}  // namespace
