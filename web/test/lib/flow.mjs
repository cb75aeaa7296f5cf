// The way from a first launch to level 1 being driven, tap by tap, as a player goes: the consent
// question, the menu's question of how to drive (the defaults kept), PLAY, the tractor shop's
// SELECT, the first mode, its first level and PLAY on the mission panel. The browser test walks it
// with its checks and screenshots between the taps; the benchmark walks it to time the drive.
export const SCENES = {
  consent: 'Consent',
  menu: 'UIMainMenu',
  shop: 'VehicleSelectionScene',
  modes: 'ModeSelection',
  levels: 'LevelSelection',
  level: '1.TractorParking',
};

/** Answers the consent question (the first tap of the run). */
export async function answerConsent(s, at = {}) {
  await s.waitForButton('the consent screen', SCENES.consent, 'ConsentYesButton', 20);
  await at.consentShown?.();
  await s.tap('the consent answer', 'ConsentYesButton');
  await at.consentAnswered?.();
}

/** From the consent answer to the main menu, past its first-launch question. */
export async function reachMenu(s, at = {}) {
  await s.waitForButton('the main menu', SCENES.menu, 'FirstLaunchOkButton', 20);
  await at.firstLaunchShown?.();
  await s.tap('the first-launch question', 'FirstLaunchOkButton');
  await s.waitForButton('the main menu', SCENES.menu, 'PlayButton', 10);
  await at.menuShown?.();
}

/** From the main menu to level 1's mission panel, through the shop's SELECT. */
export async function reachLevelOne(s, at = {}) {
  await s.tap('PLAY on the main menu', 'PlayButton');
  await s.waitForButton('the tractor shop', SCENES.shop, 'SelectButton', 15);
  await at.shopShown?.();
  await s.tap('SELECT in the shop', 'SelectButton');
  await s.waitForButton('the modes', SCENES.modes, 'ModeStart0', 15);
  await at.modesShown?.();
  await s.tap('the first mode', 'ModeStart0');
  await s.waitForButton('the levels', SCENES.levels, 'Level1', 15);
  await at.levelsShown?.();
  await s.tap('level 1', 'Level1');
  await s.waitForButton('the mission panel', SCENES.level, 'PlayButton', 20);
  await at.missionShown?.();
  await s.tap('PLAY on the mission panel', 'PlayButton');
}
