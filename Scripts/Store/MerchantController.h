#pragma once
// A merchant standing in a floor: with the hero near, the store button (Jump on
// the desktop, the touch layout's store button on phones) opens the store.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Scripts/Store/IStoreScreenReporter.h"

class LayerChecker;

class MerchantController : public engine::Component, public IStoreScreenReporter {
public:
    engine::Handle<LayerChecker> playerChecker;  // touches the hero standing near
    bool storeIsOpen = false;
    bool playerNear = false;
    bool storeButtonPressed = false;

    void HandleOpenStore();

    void OnShowStore() override;
    void OnHideStore() override;
    void OnBuy() override {}

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    static bool OnPhone();
};
