"""The in-level screen prefabs: the HUD, the pause, complete and fail screens, the hit popup
and the game controller that names their parts."""

def rect(anchor, pos, size, stretch=False):
    r = {"anchor": list(anchor), "position": list(pos), "size": list(size)}
    if stretch:
        r["stretch"] = stretch  # True, or "width" for across the parent only
    return r


def ui(name, anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, stretch=False):
    o = {"name": name, "rect": rect(anchor, pos, size, stretch)}
    if not active:
        o["active"] = False
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def image(sprite=None, color=None, raycast=False, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size=24, align="MiddleCenter", color="#FFFFFFFF", bold=False, shadow=True):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "bold": bold,
            "shadow": shadow}


def button(name, label, icon, method, color, anchor=(0.5, 0.5), pos=(0, 0), size=(240, 72), target="GameController",
           component="GameController", compact=False):
    # A compact button (44 high) has a smaller icon and text.
    icon_at, icon_size, label_at, label_cut, font = (14, 34, 58, 70, 24) if compact else (16, 44, 68, 80, 26)
    return ui(name, anchor, pos, size,
              [image("ui/button_wide", color, raycast=True),
               {"type": "Button", "onClick": [{"target": target, "method": component + "." + method}]}],
              [ui("Icon", (0, 0.5), (icon_at, 0), (icon_size, icon_size), [image(icon, "#1E2430FF")]),
               ui("Label", (0, 0.5), (label_at, 0), (size[0] - label_cut, size[1]),
                  [text(label, font, "MiddleLeft", "#1E2430FF", True, False)])])


# Dark glass behind the HUD's readouts, on the light rounded sprites so that
# short wide boxes keep round corners.
HUD_TINT = "#1C2538D9"


def icon_counter(name, icon, value, anchor, pos, width):
    return ui(name, anchor, pos, (width, 64), [image("ui/button", HUD_TINT)], [
        ui("Icon", (0, 0.5), (10, 0), (46, 46), [image(icon)]),
        ui("Text", (1, 0.5), (-14, 0), (width - 70, 56), [text(value, 30, "MiddleRight", bold=True)]),
    ])


def touch_button(name, label, pos, size):
    return ui(name, (1, 1), pos, (size, size), [image("ui/button", "#1C253899")], [
        ui("Label", (0, 0), (0, 0), (size, size), [text(label, 16 if size < 120 else 26, bold=True)], stretch=True)])


# Shown once a finger touches the screen: the move stick lands under the left
# thumb, the right half looks, the buttons sit above the ammunition.
def touch_controls():
    return ui("Touch", (0, 0), (0, 0), (1280, 720), None, [
        ui("StickBase", (0, 0), (110, 450), (180, 180), [image("ui/slider_handle", "#FFFFFF33")], [
            ui("Knob", (0.5, 0.5), (0, 0), (84, 84), [image("ui/slider_handle", "#FFFFFF99")])]),
        touch_button("Fire", "FIRE", (-50, -100), 140),
        touch_button("Zoom", "ZOOM", (-210, -110), 96),
        touch_button("Reload", "RELOAD", (-60, -260), 96),
        touch_button("Grenade", "GRENADE", (-190, -236), 96),
        touch_button("Switch", "SWITCH", (-330, -110), 96),
    ], active=False, stretch=True)


def hud_prefab():
    # The kit writes the line from the loadout; this is what a rifle and grenades read.
    hint = "WASD move  |  Left click fire  |  Right click aim  |  R reload  |  G grenade  |  Esc or P pause"
    slider = ui("ScopeSlider", (0.5, 1), (0, -96), (440, 40), [
        {"type": "Slider", "minValue": 15, "maxValue": 55, "value": 35, "fillRect": "HUD/ScopeSlider/Fill",
         "handleRect": "HUD/ScopeSlider/Handle", "targetGraphic": "HUD/ScopeSlider/Handle"},
    ], [
        ui("Background", (0, 0.5), (0, 0), (440, 20), [image("ui/bar_back", raycast=True)]),
        ui("Fill", (0, 0.5), (0, 0), (220, 20), [image("ui/bar_fill", "#7FD0FFFF")]),
        ui("Handle", (0.5, 0.5), (0, 0), (40, 40), [image("ui/slider_handle", raycast=True)]),
        ui("Label", (0.5, 0), (0, -34), (300, 30), [text("ZOOM  (wheel)", 20, bold=True)]),
    ], active=False)
    t = "HUD/Touch/"
    touch = {"type": "TouchControls", "root": "HUD/Touch", "stickBase": t + "StickBase",
             "stickKnob": t + "StickBase/Knob", "fire": t + "Fire", "zoom": t + "Zoom", "reload": t + "Reload",
             "grenade": t + "Grenade", "switchWeapon": t + "Switch"}
    # Past 1.2 the objective line between the counters would need a third line.
    canvas = {"type": "Canvas", "sortOrder": 1, "scaleLimit": 1.2}
    return {"object": ui("HUD", (0, 0), (0, 0), (1280, 720), [canvas, touch], [
        ui("ScopeOverlay", (0, 0), (0, 0), (1280, 720), [image("fps/scope")], active=False, stretch=True),
        icon_counter("KillPanel", "icons/enemy", "0 / 0", (0, 0), (20, 20), 200),
        # Under the kill counter: the level round the player, the enemies he sees or hears.
        ui("MiniMap", (0, 0), (20, 96), (190, 190), [{"type": "MiniMap", "pixels": 190, "span": 26}]),
        # Between the kill counter and the clock at any UI scale; a long line wraps.
        ui("ObjectiveBanner", (0.5, 0), (290, 20), (700, 56), [image("ui/button_wide", "#1C2538CC")], [
            ui("Text", (0, 0), (16, 4), (668, 48), [text("", 20)], stretch=True)], stretch="width"),
        icon_counter("ClockPanel", "icons/clock", "00:00", (1, 0), (-104, 20), 176),
        ui("PauseButton", (1, 0), (-20, 20), (68, 64),
           [image("ui/button", "#F2F4F8FF", raycast=True),
            {"type": "Button", "onClick": [{"target": "GameController", "method": "GameController.PauseGame"}]}],
           [ui("Icon", (0.5, 0.5), (0, 0), (44, 44), [image("icons/pause", "#1E2430FF")])]),
        ui("HealthIcon", (0, 1), (20, -18), (52, 52), [image("icons/health")]),
        ui("PlayerHealth", (0, 1), (82, -30), (360, 28), [image("ui/bar_back")], [
            ui("Health", (0, 0), (3, 3), (354, 22),
               [image("ui/bar_fill", "#E5473CFF", imageType="Filled", fillMethod="Horizontal")], stretch=True)]),
        icon_counter("AmmoPanel", "icons/ammo", "0 / 0", (1, 1), (-20, -20), 230),
        icon_counter("GrenadePanel", "icons/grenade", "0", (1, 1), (-264, -20), 130),
        # Under the objective: at the bottom it wrapped onto the health bar and under the gun.
        # The kit writes the line from the loadout and the bound keys.
        ui("ControlsHint", (0.5, 0), (0, 82), (1040, 24), [
            text(hint, 16, color="#FFFFFFF2"),
            {"type": "ControlsHint", "label": "HUD/ControlsHint", "pause": True}]),
        slider,
        # Short lines from the kit: a pick-up, a key that can do nothing now.
        ui("Toast", (0.5, 0.5), (0, 120), (520, 48), [
            {"type": "Toast", "label": "HUD/Toast/Text", "showSeconds": 1.2}], [
            ui("Text", (0, 0), (0, 0), (520, 48), [text("", 30, color="#FFD966FF", bold=True)], active=False,
               stretch=True)]),
        touch_controls(),
    ])}


def screen(name, title, title_color, body, buttons, backdrop="ui/background_level", tint="#FFFFFFFF",
           panel_size=(640, 520)):
    return ui(name, (0, 0), (0, 0), (1280, 720), [image(backdrop, tint, raycast=True)], [
        ui("Panel", (0.5, 0.5), (0, 0), panel_size, [image("ui/panel_dark", "#FFFFFFF2")], [
            ui("Title", (0.5, 0), (0, 34), (panel_size[0] - 40, 64), [text(title, 44, color=title_color, bold=True)]),
        ] + body + buttons),
    ], active=False, stretch=True)


def result_row(name, label, icon, y, big=False):
    size = 30 if big else 24
    children = [ui("Label", (0, 0), (40, 0), (320, 40), [text(label, size, "MiddleLeft", bold=big)]),
                ui("Value", (1, 0), (-40, 0), (200, 40), [text("0", size, "MiddleRight", "#FFD966FF", bold=True)])]
    if icon:
        children.append(ui("Icon", (1, 0), (-250, 2), (36, 36), [image(icon)]))
    return ui(name, (0.5, 0), (0, y), (640, 40), None, children)


def screens_prefab():
    pause = screen("PauseScreen", "PAUSED", "#FFFFFFFF", [
        ui("Objective", (0.5, 0), (0, 110), (560, 80), [text("", 24, color="#D7DEE8FF")]),
    ], [
        button("ResumeButton", "Resume", "icons/play", "ResumeGame", "#8EE08AFF", (0.5, 0), (0, 200)),
        button("RestartButton", "Restart", "icons/restart", "RestartLevel", "#FFD36BFF", (0.5, 0), (0, 284)),
        button("ControlsButton", "Controls", "icons/settings", "Open", "#9FC8F0FF", (0.5, 0), (0, 368),
               target="Controls", component="ControlsScreen"),
        button("MenuButton", "Menu", "icons/home", "GoToMenu", "#C9D3E0FF", (0.5, 0), (0, 452)),
    ], backdrop="ui/white", tint="#0A0E16B3", panel_size=(640, 560))
    rows = [
        ui("Stars", (0.5, 0), (0, 92), (360, 100), None, [
            ui("Star%d" % i, (0.5, 0.5), ((i - 1) * 116, 0 if i == 1 else 10), (96, 96) if i == 1 else (80, 80),
               [image("icons/star", "#3A3F4AFF")]) for i in range(3)]),
        result_row("LevelReward", "Level Reward", "icons/cash", 200),
        result_row("HealthBonus", "Health Bonus", "icons/health", 240),
        result_row("TimeBonus", "Time Bonus", "icons/clock", 280),
        result_row("HeadShotBonus", "Head Shot Bonus", "icons/headshot", 320),
        result_row("TotalCash", "Total Cash", "icons/cash", 368, big=True),
        result_row("Medals", "Medals", "icons/medal", 412, big=True),
    ]
    complete = screen("CompleteScreen", "LEVEL COMPLETE", "#FFD966FF", rows, [
        button("MenuButton", "Menu", "icons/home", "GoToMenu", "#C9D3E0FF", (0, 1), (60, -44), (196, 72)),
        button("RestartButton", "Retry", "icons/restart", "RestartLevel", "#FFD36BFF", (0.5, 1), (0, -44),
               (196, 72)),
        button("NextButton", "Next", "icons/next", "NextLevel", "#8EE08AFF", (1, 1), (-60, -44), (196, 72)),
    ], panel_size=(760, 600))
    # Why the level ended, how far the player got and for how long.
    fail = screen("FailScreen", "MISSION FAILED", "#FF6B5EFF", [
        ui("Reason", (0.5, 0), (0, 100), (560, 44), [text("You were killed", 30, color="#FFFFFFFF", bold=True)]),
        result_row("Kills", "Enemies Down", "icons/enemy", 156),
        result_row("TimePlayed", "Time Played", "icons/clock", 200),
        ui("Objective", (0.5, 0), (0, 244), (560, 60), [text("", 22, color="#D7DEE8FF")]),
    ], [
        button("RestartButton", "Retry", "icons/restart", "RestartLevel", "#FFD36BFF", (0.5, 0), (0, 320)),
        button("MenuButton", "Menu", "icons/home", "GoToMenu", "#C9D3E0FF", (0.5, 0), (0, 410)),
    ], tint="#FFB3B3FF", panel_size=(640, 540))
    loading = ui("LoadingScreen", (0, 0), (0, 0), (1280, 720), [image("ui/background_level", raycast=True)], [
        ui("Title", (0.5, 0.5), (0, -80), (600, 70), [text("LOADING", 48, bold=True)]),
        ui("Bar", (0.5, 0.5), (0, 10), (640, 32), [image("ui/bar_back")], [
            ui("Fill", (0, 0), (3, 3), (634, 26),
               [image("ui/bar_fill", "#7FD0FFFF", imageType="Filled", fillMethod="Horizontal", fillAmount=0)],
               stretch=True)]),
        ui("Percent", (0.5, 0.5), (0, 70), (300, 40), [text("0 %", 28, bold=True)]),
    ], active=False, stretch=True)
    return {"object": ui("Screens", (0, 0), (0, 0), (1280, 720), [{"type": "Canvas", "sortOrder": 5, "scaleLimit": 1.0}],
                         [pause, complete, fail, loading])}


# The Controls screen, shared by the menu and the levels (both include it as
# "Controls"); its rows are copied from the template, one per action.
def controls_prefab():
    c = "Controls/Screen/Panel/"
    key = ui("Key", (1, 0.5), (-6, 0), (190, 30), [image("ui/button", "#F2F4F8FF", raycast=True),
                                                  {"type": "Button"}],
             [ui("Label", (0, 0), (0, 0), (190, 30), [text("", 20, color="#1E2430FF", bold=True, shadow=False)],
                 stretch=True)])
    row = ui("RowTemplate", (0, 0), (40, 98), (450, 34), [image("ui/button", "#1C2538CC")], [
        ui("Label", (0, 0.5), (16, 0), (240, 30), [text("", 20, "MiddleLeft")]),
        key,
    ], active=False)
    target = {"target": "Controls", "method": "ControlsScreen."}
    look = c + "Controller/Look/"

    def switch(name, pos, label, method):
        return ui(name, (1, 0.5), pos, (110, 30), [image("ui/button", "#F2F4F8FF", raycast=True),
                                                   {"type": "Button", "onClick": [dict(target, method=target["method"]
                                                                                         + method)]}],
                  [ui("Label", (0, 0), (0, 0), (110, 30), [text(label, 18, color="#1E2430FF", bold=True,
                                                                shadow=False)], stretch=True)])

    # A controller's right stick: its own speed and up-down sense, under the keys.
    controller = ui("Controller", (0, 0), (40, 480), (920, 36), [image("ui/button", "#1C2538CC")], [
        ui("Label", (0, 0.5), (16, 0), (200, 32), [text("Controller look", 20, "MiddleLeft")]),
        ui("Slow", (0, 0.5), (216, 0), (50, 32), [text("Slow", 16, "MiddleRight", "#D7DEE8FF")]),
        ui("Look", (0, 0.5), (278, 0), (240, 20), [
            image("ui/bar_back", raycast=True),
            {"type": "Slider", "minValue": 0.1, "maxValue": 0.9, "value": 0.5, "fillRect": look + "Fill",
             "handleRect": look + "Handle", "onValueChanged": [dict(target, method=target["method"]
                                                                    + "PadLookChanged")]},
        ], [
            ui("Fill", (0, 0), (0, 0), (120, 20), [image("ui/bar_fill", "#FFB547FF")]),
            ui("Handle", (0, 0.5), (0, 0), (30, 30), [image("ui/slider_handle")]),
        ]),
        ui("Fast", (0, 0.5), (530, 0), (50, 32), [text("Fast", 16, "MiddleLeft", "#D7DEE8FF")]),
        ui("InvertLabel", (1, 0.5), (-244, 0), (100, 32), [text("Invert Y", 20, "MiddleRight")]),
        switch("InvertOn", (-126, 0), "ON", "PadInvertOnClicked"),
        switch("InvertOff", (-8, 0), "OFF", "PadInvertOffClicked"),
    ])
    # Above the menu's banner, which stays on top of every screen.
    panel = ui("Panel", (0.5, 0), (0, 8), (1000, 612), [image("ui/panel_dark", "#FFFFFFF2")], [
        ui("Title", (0.5, 0), (0, 14), (960, 50), [text("CONTROLS", 38, bold=True)]),
        ui("Prompt", (0.5, 0), (0, 62), (960, 32), [text("", 20, color="#D7DEE8FF")]),
        ui("Rows", (0, 0), (0, 0), (1000, 612), None, None, stretch=True),
        row,
        controller,
        # Above the frame's bottom line and clear of its rounded corners.
        button("ResetButton", "Reset to defaults", "icons/restart", "ResetToDefaults", "#FFD36BFF", (0, 1),
               (180, -48), (340, 44), target="Controls", component="ControlsScreen", compact=True),
        button("BackButton", "Back", "icons/back", "Close", "#C9D3E0FF", (1, 1), (-180, -48), (200, 44),
               target="Controls", component="ControlsScreen", compact=True),
    ])
    screen_object = ui("Screen", (0, 0), (0, 0), (1280, 720), [image("ui/white", "#0A0E16E6", raycast=True)],
                       [panel], active=False, stretch=True)
    return {"object": ui("Controls", (0, 0), (0, 0), (1280, 720), [
        # Laid out edge to edge: it takes the smaller scales only.
        {"type": "Canvas", "sortOrder": 20, "scaleLimit": 1.0},
        {"type": "ControlsScreen", "screen": "Controls/Screen", "rowTemplate": c + "RowTemplate",
         "rows": c + "Rows", "prompt": c + "Prompt", "rowsPerColumn": 10, "cellStep": [470, 38],
         "padLook": look.rstrip("/"), "padInvertOn": c + "Controller/InvertOn",
         "padInvertOff": c + "Controller/InvertOff"},
    ], [screen_object])}


def popup_prefab():
    popup = ui("Popup", (0.5, 0.5), (0, -150), (320, 96), [
        image("ui/button", "#1C2538E6"),
        {"type": "HitControler", "hitAna": "HitAnalyser", "showSeconds": 1.5},
    ], [
        ui("Icon", (0, 0.5), (12, 0), (72, 72), [image("icons/headshot")]),
        ui("Part", (0, 0), (96, 10), (210, 40), [text("NeckHead", 26, "MiddleLeft", "#FF6B5EFF", True)]),
        ui("Score", (0, 0), (96, 48), (210, 40), [text("100", 30, "MiddleLeft", "#FFD966FF", True)]),
    ], active=False)
    return {"object": ui("HitAnalyser", (0, 0), (0, 0), (1280, 720), [
        {"type": "Canvas", "sortOrder": 3},
        {"type": "HitAnalyser", "Obj": "HitAnalyser/Popup", "hitPointName": "HitAnalyser/Popup/Part",
         "scoreValue": "HitAnalyser/Popup/Score"},
    ], [popup])}


def controller():
    s = "Screens/CompleteScreen/Panel/"
    return {"name": "GameController", "components": [{
        "type": "GameController",
        "levelText": "HUD/ObjectiveBanner/Text",
        "levelText1": "Screens/PauseScreen/Panel/Objective",
        "levelText2": "Screens/FailScreen/Panel/Objective",
        "levelStars": [s + "Stars/Star%d" % i for i in range(3)],
        "starColor": "#FFFFFFFF",
        "gameControllerUi": "HUD",
        "gamePauseScreen": "Screens/PauseScreen",
        "gameCompleteScreen": "Screens/CompleteScreen",
        "gameFailScreen": "Screens/FailScreen",
        "gameLoadingScreen": "Screens/LoadingScreen",
        "loadingTopImage": "Screens/LoadingScreen/Bar/Fill",
        "loadingScreenProgress": "Screens/LoadingScreen/Percent",
        "TotalEnemyCountText": "HUD/KillPanel/Text",
        "TotalGrenadeCountText": "HUD/GrenadePanel/Text",
        "TotalGunAmoCountText": "HUD/AmmoPanel/Text",
        "levelBounsText": s + "LevelReward/Value",
        "levelMedalText": s + "Medals/Value",
        "healthBounsText": s + "HealthBonus/Value",
        "timeBounsText": s + "TimeBonus/Value",
        "headShotBounsText": s + "HeadShotBonus/Value",
        "totalBounsText": s + "TotalCash/Value",
        "levelTimeText": "HUD/ClockPanel/Text",
        "failKillsText": "Screens/FailScreen/Panel/Kills/Value",
        "failTimeText": "Screens/FailScreen/Panel/TimePlayed/Value",
        "ScopeSlider": "HUD/ScopeSlider",
        "Gun": ["HUD/ObjectiveBanner", "HUD/GrenadePanel", "HUD/KillPanel", "HUD/ControlsHint"],
        "Scope": ["HUD/ScopeOverlay"],
    }]}
