#pragma once
// The dragon store: one dragon at a time, cheapest first, with its price; buy
// it with the hero's gold (the egg hatches) or select a bought one as the
// companion. Copied from "UI/Screens/StoreScreen" when a merchant opens it; it
// removes itself after fading out, so each visit starts at the cheapest dragon.
#include <string>
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace engine {
class Animator;
class Image;
class Object;
class Text;
}  // namespace engine
class CanvasFadeEffect;
class DragonObject;

class StoreScreen : public engine::Component {
public:
    int currentDragonIndex = 0;
    engine::Handle<DragonObject> currentDragonObject;
    std::vector<engine::Handle<DragonObject>> dragonsStore;
    engine::Handle<engine::Image> buyButtonImage;
    engine::Handle<engine::Image> selectButtonImage;
    engine::Handle<engine::Text> selectButtonText;
    engine::Handle<engine::Object> buyButton;
    engine::Handle<engine::Object> selectButton;
    engine::Handle<engine::Animator> dragonAnimator;
    engine::Handle<engine::Text> dragonNameText;
    engine::Handle<engine::Text> dragonCostText;
    engine::Handle<engine::Object> costInfoContainer;
    bool canBuy = false;
    bool storeIsActive = false;
    engine::Handle<CanvasFadeEffect> canvasFadeEffect;
    engine::AudioClipRef buttonSfx;
    engine::AudioClipRef buySfx;
    engine::AudioClipRef errSfx;
    engine::AudioClipRef selectSfx;

    static engine::Handle<StoreScreen> _instance;
    static StoreScreen* instance();  // "UI/Screens/StoreScreen"

    // The hero's gold; 0 without a hero.
    int playerCoins() const;

    void ShowScreen();
    engine::Routine _ShowScreen();
    void NextDragon();
    void PrevDragon();
    void BuyDragon();
    engine::Routine _BuyDragon();
    void SelectDragon();
    void HideScreen();
    engine::Routine _HideScreen();
    void ReportShowScreen();
    void ReportBuy();
    void ReportHideScreen();
    void UpdateDragonInfo();

    // "{0:n}": group separators and two decimals in the language's manner
    // (1000 is "1,000.00" in English, "1.000,00" in Spanish).
    static std::string FormatPrice(int price, const std::string& language);

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void Play(const engine::AudioClipRef& clip);
    void FocusChoice();
    bool closing_ = false;
};
