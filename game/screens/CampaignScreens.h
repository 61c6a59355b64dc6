#pragma once

// The screens of the campaign's flow: title, map, the result overlays and the pause overlay.
class CampaignScreens {
  public:
    // Registers each by its name unless a screen of that name is already registered.
    static void registerAll();
};
