#!/usr/bin/env python3
"""Writes resources/scenes/main_ui.json: the main scene's screens, laid out in virtual pixels on
the 1280 x 720 layout (origin at the screen centre, x right, y up) and wired to the screen
controller by method name and text argument.

Run: python3 tools/scenes/gen_main_ui.py   (then commit the generated file with this one)

Index:
  look            colours, fonts, sizes, common clips
  building blocks objects, widgets, buttons, location buttons, drawers
  screens         menus, options, tutorials, credits, statistics, test, loading
                  fugitive: code pad, secret screens, "Nyxor", questions, reveal, checkpoints
                  detectives: hand-over, "Detective", timeline, specials, keypad, overlays
                  game over: the newspaper
  wiring          panel table, screen controller fields, templates
"""
import json
import os
import sys

# ------------------------------------------------------------------ look
NIGHT = "#14213DFF"
DEEP = "#0B1426FF"
RAISED = "#22335AFF"
TEXT = "#F2EFE6FF"
TEXT2 = "#A9B4C8FF"
LAMP = "#F5B82EFF"
DARK_ON_LAMP = "#14213DFF"
PAPER = "#F3EBD8FF"
INK = "#2B2620FF"
WHITE = "#FFFFFFFF"
OVER_BOARD = "#FFFFFFD9"  # panels over the board: 85 %
CONSOLE = "#2ECC71FF"
GREEN = "#2ECC71FF"

SANS = "DejaVuSans"
BOLD = "DejaVuSans-Bold"
SERIF = "DejaVuSerif"
SERIF_BOLD = "DejaVuSerif-Bold"

HEAD, TITLE, BODY, SMALL, FINE = 44, 32, 24, 20, 16
CLICK = "Button_Click"
# The tutorials, statistics and credits are screens of the main menu; their back buttons go to it.
OVER_SCREENS = 10
KEY_TAP = "Keypad_Tap"
GUI = "GUIfunc"  # the screen controller's object (root level)
SYSTEM_BUTTONS = "SystemButtons"  # the back-key handler's object (main_shell.json): asks before a game ends


def eased_keys(start, end, seconds=0.3):
    """Position keys for an ease-in-out slide (sampled, the clips interpolate linearly)."""
    keys = []
    steps = 6
    for i in range(steps + 1):
        t = i / steps
        s = t * t * (3 - 2 * t)
        v = [start[k] + (end[k] - start[k]) * s for k in range(3)]
        keys.append({"time": round(seconds * t, 4), "value": [round(x, 2) for x in v]})
    return keys


def fade_in_clip():
    return {"name": "SubFadeIn", "length": 0.25, "wrapMode": "Once",
            "alpha": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}]}


def slide_clip(name, start, end):
    """A drawer's slide. It also holds the alpha at 1: the panel manager shows a toggled sub-panel
    by jumping to the end of its slide, which must undo the fade-out it got when it was hidden."""
    return {"name": name, "length": 0.3, "wrapMode": "Once",
            "position": eased_keys(list(start) + [0] * (3 - len(start)), list(end) + [0] * (3 - len(end))),
            "alpha": [{"time": 0, "value": 1}, {"time": 0.3, "value": 1}]}


# ------------------------------------------------------------------ building blocks
def obj(name, pos=(0, 0), comps=(), children=(), active=True, scale=None, oid=None):
    o = {"name": name, "position": [pos[0], pos[1], pos[2] if len(pos) > 2 else 0]}
    if not active:
        o["active"] = False
    if scale is not None:
        o["scale"] = [scale, scale, 1]
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    if oid:
        o["_id"] = oid
    return o


def sliced(sprite, w, h, color=WHITE, depth=0):
    return {"type": "SlicedSprite", "spriteName": sprite, "width": w, "height": h, "color": color, "depth": depth}


def sprite(name, w, h, color=WHITE, depth=0, enabled=True):
    c = {"type": "Sprite", "spriteName": name, "width": w, "height": h, "color": color, "depth": depth}
    if not enabled:
        c["enabled"] = False
    return c


def label_comp(text, size=BODY, color=TEXT, align="Center", pivot="Center", width=0, font=SANS, depth=2,
               max_lines=0, kind="AppLabel"):
    c = {"type": kind, "text": text, "font": font, "fontSize": size, "color": color, "alignment": align,
         "pivot": pivot, "depth": depth}
    if width:
        c["lineWidth"] = width
    if max_lines:
        c["maxLines"] = max_lines
    return c


def label(name, text, pos, size=BODY, color=TEXT, align="Center", pivot="Center", width=0, font=SANS,
          depth=2, max_lines=0, oid=None, kind="AppLabel"):
    return obj(name, pos, [label_comp(text, size, color, align, pivot, width, font, depth, max_lines, kind)], oid=oid)


def panel(depth):
    return {"type": "Panel", "depth": depth}


def player(clips=(), clip="", auto=False):
    c = {"type": "Animation", "playAutomatically": auto}
    if clips:
        c["clips"] = list(clips)
    if clip:
        c["clip"] = clip
    return c


def tap(w=0, h=0):
    return {"type": "TapArea", "size": [w, h]}


def message(method, arg="", target=GUI):
    return {"type": "UIButtonMessage_tolvy", "target": target, "functionName": method, "Message": arg}


def sound(name=CLICK):
    return {"type": "AppButtonSound", "m_sSound": name}


def switcher(panel_name, additional=False, hide=False, last=False, toggle=False):
    return {"type": "GUI_PanelSwitcher", "m_PanelName": panel_name, "m_Additionally": additional,
            "m_HideThis": hide, "m_ShowLastPanel": last, "m_Toggle": toggle}


def sub_toggle(panel_name, sub):
    return {"type": "GUI_SubPanelToggle", "m_PanelName": panel_name, "m_SubPanelName": sub}


def image_button(base):
    return {"type": "UIImageButton_SS", "normalSprite": base, "hoverSprite": base + "_hover",
            "pressedSprite": base + "_pressed", "disabledSprite": base + "_disabled", "activeSprite": base + "_active"}


STYLE = {
    "primary": ("button_primary", DARK_ON_LAMP),
    "secondary": ("button_secondary", TEXT),
    "key": ("keypad_key", TEXT),
}


def button(name, pos, text="", w=240, h=64, style="secondary", actions=(), size=BODY, oid=None, depth=3,
           icon=None, active=True, snd=CLICK, font=BOLD, text_w=None):
    """A framed image button with a caption (a text key) and its actions (message, switcher...).
    `text_w` overrides the caption's line width (the frame's inner width by default)."""
    base, color = STYLE[style]
    comps = [sliced(base, w, h, WHITE, depth), tap(), image_button(base)] + list(actions)
    if snd:
        comps.append(sound(snd))
    children = []
    if icon:
        icon_x = -w / 2 + 36 if text else 0
        children.append(obj("Icon", (icon_x, 0), [sprite(icon, 40, 40, color, depth + 1)]))
    if text:
        # beside an icon the caption's box starts 8 right of it and ends 12 before the frame
        tx = 26 if icon else 0
        children.append(label(name + "_Label", text, (tx, 0), size, color, depth=depth + 2, font=font,
                              width=text_w or (w - 24 - (52 if icon else 0)), max_lines=2))
    return obj(name, pos, comps, children, active=active, oid=oid)


def picture_button(name, pos, base, w=96, h=80, actions=(), caption="", oid=None, depth=3, active=True,
                   snd=CLICK, caption_w=112, caption_lines=2):
    """An image button drawn by its own five sprites (tickets, specials, hand-over, slides)."""
    comps = [sprite(base, w, h, WHITE, depth), tap(), image_button(base)] + list(actions)
    if snd:
        comps.append(sound(snd))
    children = []
    if caption:
        children.append(label("Caption", caption, (0, h / 2 + 4), FINE, TEXT, pivot="Bottom", depth=depth + 1,
                              width=caption_w, max_lines=caption_lines))
    return obj(name, pos, comps, children, oid=oid, active=active)


def backing(name, pos, w, h, depth=1):
    """A translucent night panel behind controls and texts that sit over the board picture, so that
    they read on any part of the board (look: panels over the board at 85 %)."""
    return obj(name, pos, [sliced("panel", w, h, OVER_BOARD, depth)])


def round_button(name, pos, icon, actions=(), oid=None, depth=3, snd=CLICK):
    comps = [sprite("button_round", 64, 64, WHITE, depth), tap(), image_button("button_round")] + list(actions)
    if snd:
        comps.append(sound(snd))
    return obj(name, pos, comps, [obj("Icon", (0, 0), [sprite(icon, 40, 40, TEXT, depth + 1)])], oid=oid)


def location_button(name, pos, scale=None, oid=None, depth=4, tappable=False, comps_extra=(), children_extra=()):
    """A location as an icon with its number, a reached tick and a pulsing selection ring."""
    comps = [{"type": "NyxorLocationButton", "m_BackGround": "~/Icon", "m_Selection": "~/Selection",
              "m_CheckBox": "~/Tick", "m_Label": "~/Number"}]
    comps += list(comps_extra)
    if tappable:
        comps.append(tap(96, 64))
    children = [
        obj("Selection", (0, 0), [dict(sliced("location_selection", 104, 80, LAMP, depth), enabled=False),
                                  {"type": "TweenAlpha", "enabled": False, "from": 0.2, "to": 0.8,
                                   "duration": 1, "style": "PingPong"}]),
        obj("Icon", (0, 0), [sliced("Icon_Location", 72, 48, WHITE, depth + 1)]),
        obj("Tick", (30, 18), [sprite("location_reached", 24, 24, WHITE, depth + 3, enabled=False)]),
        label("Number", "", (0, 0), BODY, "#1E1E1EFF", font=BOLD, depth=depth + 2, kind="Label"),
    ] + list(children_extra)
    return obj(name, pos, comps, children, scale=scale, oid=oid)


# A card of title, up to four lines of text and a row of buttons is 320 high, its buttons at this y;
# cards with more in them (the AR question's checkbox, the start locations) are 400 high.
CARD_BUTTON_Y = -104


def card_overlay(name, title, text, buttons, depth, w=720, h=320, extra=()):
    """A centred card over whatever is on screen: title, text and its buttons."""
    return obj(name, (0, 0), [panel(depth), player()], [
        obj("Dim", (0, 0), [sliced("card_deep", 1400, 800, "#FFFFFF99", 0), tap(1400, 800)]),
        obj("Card", (0, 0), [sliced("card", w, h, WHITE, 1)], [
            label("Title", title, (0, h / 2 - 56), TITLE, LAMP, font=BOLD, width=w - 64, max_lines=1),
            label("Text", text, (0, h / 2 - 96), BODY, TEXT, pivot="Top", width=w - 80,
                  max_lines=4 if h <= 320 else 6),
        ] + list(extra) + list(buttons)),
    ], oid=name)


def full_screen(name, depth, children, bg="card_deep", oid=None, comps_extra=()):
    return obj(name, (0, 0), [panel(depth), player()] + list(comps_extra),
               [obj("Background", (0, 0), [sliced(bg, 1400, 800, WHITE, 0), tap(1400, 800)])] + list(children),
               oid=oid or name)


def back_button(name, actions):
    return round_button(name, (-584, 304), "icon_back", actions)


# ------------------------------------------------------------------ screens: menus
DIFFICULTIES = [("Main_Players_2to3", "$_Main_Players_2to3", "easy"),
                ("Main_Players_4to5", "$_Main_Players_4to5", "medium"),
                ("Main_Players_6", "$_Main_Players_6", "hard")]


def main_menu():
    kids = [
        obj("Logo", (-320, 72), [{"type": "TextureWidget", "picture": "pictures/product_logo", "width": 480,
                                  "height": 360, "depth": 1}]),
        label("Subtitle", "$_Main_Subtitle", (-320, -136), BODY, TEXT2, width=520),
        obj("NewGame", (296, 56), [sliced("card", 528, 400, WHITE, 1)], [
            label("Title", "$_Main_ChoosePlayers", (0, 160), TITLE, LAMP, font=BOLD, width=480, max_lines=1),
            label("Hint", "$_Main_ChoosePlayers_Hint", (0, 112), SMALL, TEXT2, width=480, max_lines=2),
        ] + [button(n, (0, 32 - i * 88), t, 400, 72, "primary", [message("SetPlayerCount", d)], BODY)
             for i, (n, t, d) in enumerate(DIFFICULTIES)]),
    ]
    # Shown by the controller when a kept game can be continued; its caption names the hour and
    # the player count. SetPlayerCount opens the code pad itself: over a kept game it asks first.
    cont = button("Main_Continue", (296, -200), "$_Main_Continue", 528, 64, "primary", [message("ContinueGame")],
                  BODY, oid="Main/Continue", active=False)
    cont["children"][-1]["_id"] = "Main/Continue/Label"
    kids.append(cont)
    row = [("Main_RulesTutorial", "$_Main_RulesTutorial", "icon_rules", [switcher("RulesTutorial")]),
           ("Main_AppTutorial", "$_Main_AppTutorial", "icon_question", [switcher("AppTutorial")]),
           ("Main_Options", "$_Main_Options", "icon_menu", [switcher("MainOptions", additional=True)]),
           ("Main_Statistics", "$_Main_Statistics", "icon_stats", [switcher("Statistics")]),
           ("Main_Credits", "$_Main_Credits", "icon_info", [switcher("Credits")])]
    # Five buttons of 232 leave 160 for a caption beside its icon ("Riconoscimenti", "Mitwirkende"
    # did not fit six of 192); quitting the app is the round close button in the top right corner.
    for i, (n, t, ic, acts) in enumerate(row):
        kids.append(button(n, (-496 + i * 248, -296), t, 232, 64, "secondary", acts, SMALL, icon=ic))
    kids += [
        round_button("Main_Quit", (584, 304), "icon_close", [message("QuitApplication")]),
        # VersionNumber writes "Version " and the build's version into this label when it is enabled.
        obj("Version", (-616, 336), [label_comp("", FINE, TEXT2, "Left", "Left", kind="Label"),
                                     {"type": "VersionNumber"}]),
    ]
    return full_screen("Main", 10, kids)


def slider(name, pos, method, oid):
    return obj(name, pos, [{"type": "AppSlider", "background": "@" + oid + "/Bar", "foreground": "@" + oid + "/Fill",
                            "thumb": "@" + oid + "/Thumb", "onChange": {"target": GUI, "method": method},
                            "PlayOnRelease": "Slider_Release"}, tap(272, 48)], [
        obj("Bar", (0, 0), [sliced("slider_bar", 272, 12, WHITE, 3)], oid=oid + "/Bar"),
        obj("Fill", (-136, 0), [dict(sliced("slider_fill", 272, 12, WHITE, 4), pivot="Left")], oid=oid + "/Fill"),
        obj("Thumb", (136, 0), [sprite("slider_thumb", 32, 32, WHITE, 5)], oid=oid + "/Thumb"),
    ], oid=oid)


def ar_checkbox(name, pos, text, oid):
    return obj(name, pos, [{"type": "Checkbox", "checkmark": "@" + oid + "/Mark",
                            "onChange": {"target": GUI, "method": "OnCheckBoxNyxorArMove"}},
                           tap(480, 64), sound()], [
        obj("Box", (-216, 0), [sprite("checkbox_off", 40, 40, WHITE, 3)]),
        obj("Mark", (-216, 0), [sprite("checkbox_on", 40, 40, WHITE, 4)], oid=oid + "/Mark"),
        label("Label", text, (-184, 0), BODY, TEXT, "Left", "Left", 400, max_lines=2),
    ], oid=oid)


LANGUAGES = ["German", "English", "French", "Dutch", "Italian"]


def options_panel(name, music_method, music_id, sfx_id, check_id, depth, in_game):
    """A side panel from the right with both volumes, the AR-move option and more."""
    kids = [
        # opaque in the game too: through a translucent frame the top bar's icons and counts showed
        # over the title and the sliders
        obj("Frame", (0, 0), [sliced("panel", 576, 688, WHITE, 0), tap(576, 688)]),
        round_button(name + "_Close", (-240, 296), "icon_close", [switcher(name, hide=True)]),
        label("Title", "$_Options_Title", (0, 296), TITLE, LAMP, font=BOLD),
        obj("MusicIcon", (-232, 224), [sprite("icon_music", 40, 40, TEXT, 3)]),
        label("MusicLabel", "$_Options_Music", (-200, 224), SMALL, TEXT2, "Left", "Left", 160),
        slider("MusicSlider", (120, 224), music_method, music_id),
        obj("SfxIcon", (-232, 160), [sprite("icon_sound", 40, 40, TEXT, 3)]),
        label("SfxLabel", "$_Options_Sfx", (-200, 160), SMALL, TEXT2, "Left", "Left", 160),
        slider("SfxSlider", (120, 160), music_method, sfx_id),
        ar_checkbox("ArMove", (0, 88), "$_Options_ArMove", check_id),
        label("ArMoveHint", "$_Options_ArMove_Hint", (0, 48), FINE, TEXT2, pivot="Top", width=512, max_lines=3),
    ]
    if in_game:
        # No language buttons during a game: a change of language loads the scene afresh, which
        # would end the game under way.
        kids.append(button(name + "_Rules", (0, -56), "$_Main_RulesPdf", 400, 64, "secondary",
                           [message("OpenDownloadUrl")], SMALL, icon="icon_rules"))
    else:
        kids.append(label("LanguageTitle", "$_Options_Language", (0, -24), SMALL, TEXT2))
        for i, lang in enumerate(LANGUAGES):
            kids.append(obj(name + "_Lang_" + lang, (-208 + i * 104, -80),
                            [sliced("button_secondary", 96, 64, WHITE, 3), tap(), image_button("button_secondary"),
                             message("SwitchLanguage", lang), sound()],
                            [obj("Flag", (0, 0), [sprite("icon_flag_" + lang, 48, 32, WHITE, 4)])],
                            oid=name + "/Lang/" + lang))
        # the active language's button is drawn whole, the others at half alpha
        marks = {"type": "LanguageSelect", "m_bOpensMainScene": False}
        for lang in LANGUAGES:
            marks[lang.lower()] = "@" + name + "/Lang/" + lang
        kids.append(obj("LanguageMarks", (0, 0), [marks]))
        kids += [
            button("Options_MoreGames", (-184, -168), "$_Main_MoreGames", 168, 64, "secondary",
                   [message("MoreGames")], FINE),
            button("Options_Privacy", (0, -168), "$_Main_Privacy", 168, 64, "secondary", [message("Impressum")], FINE),
            button("Options_RulesPdf", (184, -168), "$_Main_RulesPdf", 168, 64, "secondary",
                   [message("OpenDownloadUrl")], FINE),
            button("Options_TestAR", (0, -256), "$_Options_TestAR", 400, 64, "secondary", [message("InitTest")],
                   SMALL, icon="icon_ar"),
        ]
    return obj(name, (328, 0), [panel(depth), player()], kids, oid=name)


# A slide: the title across the top, below it the picture on the left and the text on the right.
# The pictures (PICTURE_W x PICTURE_H, 4:3) are made from the program's own screens by
# tools/slides/make_pictures.py: resources/pictures/slide_rules_N.png and slide_app_N.png.
PICTURE_W, PICTURE_H = 480, 360
SLIDE_PICTURE_POS = (-248, -20)
SLIDE_TEXT_POS = (256, 160)   # top centre of the text, which runs right of the picture
SLIDE_TEXT_W = 464


def slide_picture(file):
    return obj("Picture", SLIDE_PICTURE_POS, [{"type": "TextureWidget", "picture": "pictures/" + file,
                                               "width": PICTURE_W, "height": PICTURE_H, "depth": 3}])


def slides_screen(name, keys, count, bg, ink, prefix, back_method, next_method, last_field, next_field,
                  start_label=None, pictures=""):
    slides = []
    for i in range(1, count + 1):
        sid = name + "/Slides/Slide%d" % i
        children = [
            label("Title", "$_%s_%d_Title" % (prefix, i), (0, 216), TITLE, ink if bg == "paper" else LAMP,
                  font=BOLD, width=960, max_lines=2),
            label("Text", "$_%s_%d_Text" % (prefix, i), SLIDE_TEXT_POS, BODY, ink if bg == "paper" else TEXT,
                  "Left", "Top", SLIDE_TEXT_W, max_lines=12),
            label("Page", "%d / %d" % (i, count), (0, -232), FINE, ink if bg == "paper" else TEXT2, kind="Label"),
        ]
        if pictures:
            children.append(slide_picture("%s_%d" % (pictures, i)))
        if start_label and i == count:
            children.append(label("StartHint", start_label, (400, -296), SMALL, ink if bg == "paper" else LAMP,
                                  font=BOLD))
        slides.append(obj("Slide%d" % i, (0, 0), [], children, active=(i == 1), oid=sid))
    kids = [
        back_button(name + "_Back", [switcher("Main")]),
        obj("Page", (0, 8), [sliced(bg, 1040, 560, WHITE, 1)]),
        obj("Slides", (0, 8), [], slides),
        picture_button(name + "_Last", (-560, -296), "button_prev", 64, 64, [message(back_method)],
                       oid=last_field),
        picture_button(name + "_Next", (568, -296), "button_next", 64, 64, [message(next_method)],
                       oid=next_field),
    ]
    return full_screen(name, OVER_SCREENS, kids), ["@" + name + "/Slides/Slide%d" % i for i in range(1, count + 1)]


def statistics_screen():
    rows = [("GamePlayes", "$_Stats_GamesPlayed", 0), ("PreMatExit", "$_Stats_PrematureExit", 1),
            ("GamesCompleted", "$_Stats_GamesCompleted", 0), ("DetectiveWon", "$_Stats_DetectivesWon", 1),
            ("NYXORBusted", "$_Stats_NyxorBusted", 2), ("NYXORForFit", "$_Stats_NyxorForfit", 2),
            ("NYXORWon", "$_Stats_NyxorWon", 1), ("NYXORWon24", "$_Stats_NyxorWon24", 2),
            ("NYXORWonCheckPoint", "$_Stats_NyxorWonCheckpoint", 2)]
    lines = []
    for i, (field, key, indent) in enumerate(rows):
        y = 224 - i * 56
        lines.append(obj("Row_" + field, (0, y), [], [
            label("Caption", key, (-360 + indent * 40, 0), BODY if indent < 2 else SMALL,
                  TEXT if indent < 2 else TEXT2, "Left", "Left", 560, max_lines=1),
            label("Stats_" + field, "0", (360, 0), BODY, LAMP, "Right", "Right", font=BOLD,
                  oid="Stats/" + field, kind="Label"),
        ]))
    kids = [
        back_button("Statistics_Back", [switcher("Main")]),
        label("Title", "$_Stats_Title", (0, 304), HEAD, LAMP, font=BOLD),
        obj("Card", (0, -40), [sliced("card", 880, 520, WHITE, 1)], lines),
    ]
    return full_screen("Statistics", OVER_SCREENS, kids)


CREDITS_DOWN = -300
CREDITS_UP = 1450


def credits_screen():
    kids = [
        back_button("Credits_Back", [message("TurnOffCredits"), switcher("Main")]),
        obj("Window", (0, 0),
            [{"type": "ClipPanel", "depth": OVER_SCREENS + 2, "clipCentre": [0, 0], "clipSize": [880, 600]},
             {"type": "CreditsBuilder", "m_creditsFilePath": "credits", "m_parent": "@Credits/Window",
              "m_UIFont": SANS, "m_scaleBigHeadings": HEAD, "m_scaleHeadings": TITLE, "m_scaleSmall": FINE,
              "m_scaleNormal": BODY, "m_padding": 4, "m_maxLineWidth": 840, "m_TextColor": TEXT}],
            oid="Credits/Window"),
    ]
    return full_screen("Credits", OVER_SCREENS, kids)


def test_screen():
    kids = [
        back_button("Test_Back", [message("ExitTest")]),
        obj("Bar", (0, 288), [sliced("panel", 1088, 96, OVER_BOARD, 1)], [
            label("Title", "$_Test_Title", (-480, 0), TITLE, LAMP, "Left", "Left", font=BOLD),
            label("Text", "$_Test_Text", (-200, 0), SMALL, TEXT, "Left", "Left", 680, max_lines=3),
        ]),
    ]
    return obj("TestScreen", (0, 0), [panel(10), player()], kids, oid="TestScreen")


def loading_screen():
    return full_screen("Loading", 90, [
        obj("Logo", (0, 48), [{"type": "TextureWidget", "picture": "pictures/product_logo", "width": 400,
                               "height": 300, "depth": 1}]),
        label("Text", "$_Loading_Text", (0, -176), TITLE, TEXT),
    ])


# ------------------------------------------------------------------ screens: fugitive
def code_pad():
    kids = [
        back_button("NyxorCode_Quit", [message("askForLeavingGame", target=SYSTEM_BUTTONS)]),
        obj("LockIcon", (0, 312), [sprite("icon_lock", 40, 40, LAMP, 2)]),
        label("HeadLine", "$_Nyxor_SetCode", (0, 264), TITLE, LAMP, font=BOLD, oid="Code/HeadLine"),
        label("HandOver", "$_NyxorCode_HandOver", (0, 224), SMALL, TEXT2, width=800, max_lines=1),
    ]
    for i in range(3):
        kids.append(obj("DigitBox%d" % i, (-80 + i * 80, 160), [sliced("card", 64, 64, WHITE, 1)], [
            label("Digit", "*", (0, 0), HEAD, TEXT, font=BOLD, oid="Code/Digit%d" % i, kind="Label")]))
    keys = ["1", "2", "3", "4", "5", "6", "7", "8", "9"]
    for i, k in enumerate(keys):
        x, y = -136 + (i % 3) * 136, 72 - (i // 3) * 88
        kids.append(button("Code_" + k, (x, y), k, 128, 80, "key", [message("EnterNumber", k)], HEAD,
                           snd=KEY_TAP))
    kids += [
        button("Code_Clear", (-136, -192), "$_Button_Clear", 128, 80, "key", [message("Cancel")], SMALL,
               snd=KEY_TAP),
        button("Code_0", (0, -192), "0", 128, 80, "key", [message("EnterNumber", "0")], HEAD, snd=KEY_TAP),
        button("Code_Ok", (136, -192), "$_Code_Ok", 128, 80, "primary", [message("Okay")], BODY, snd=KEY_TAP),
        # A reset is public: the button asks first, and the detectives are told.
        button("Code_Forgot", (0, -296), "$_Code_ForgotCode", 400, 64, "secondary",
               [switcher("NyxorCodeResetQuestion", additional=True)], SMALL, icon="icon_lock", oid="Code/Forgot"),
    ]
    return full_screen("NyxorCode", 10, kids)


def secret_screen(name, title, text):
    return full_screen(name, 10, [
        obj("LockIcon", (0, 160), [sprite("icon_lock", 96, 96, LAMP, 2)]),
        label("Title", title, (0, 72), HEAD, LAMP, font=BOLD, width=1000),
        label("Text", text, (0, 16), BODY, TEXT, pivot="Top", width=800, max_lines=4),
        button(name + "_Continue", (496, -304), "$_Button_Continue", 240, 64, "primary", [switcher("Nyxor")]),
    ])


TICKETS = [("Taxi", "button_taxi", "$_Ticket_Taxi", "m_IB_Taxi_Button"),
           ("Bus", "button_bus", "$_Ticket_Bus", "m_IB_Bus_Button"),
           ("Subway", "button_subway", "$_Ticket_Subway", "m_IB_Subway_Button"),
           ("BlackTicket", "button_blackticket", "$_Ticket_BlackTicket", "m_IB_BlackTicket_Button"),
           ("Heli", "button_heli", "$_Ticket_Heli", "m_IB_Heli_Button"),
           ("Double", "button_double", "$_Ticket_Double", "m_IB_Double_Button")]

# The row of tickets, specials, capture and hand-over; captions above the buttons, all on backings.
HAND_Y = -280
BAR_Y, BAR_H = -262, 148  # their backings: 24 above the screen's bottom, room for two caption lines
HAND_OVER_X = 552  # the hand-over button, the same on both sides
TICKET_CAPTION_W = 124  # a ticket's caption: one line in every language

# The side panels from the right: between the top bars (their lowest edge at 232) and the bottom
# bars (their top at -188), 8 clear of the bars below.
RIGHT_Y, RIGHT_H = 20, 400
RIGHT_IN = (376, RIGHT_Y)
RIGHT_OUT = (376 + 480, RIGHT_Y)


def drawer_handle(name, pos, icon, actions, oid, depth):
    """The handle of a drawer: always on screen, also when the drawer is out."""
    return obj(name, pos, [sprite("drawer_handle", 40, 112, WHITE, depth), tap(64, 128),
                           {"type": "UIToggleButton_SS", "target": "@" + oid + "/Icon", "normalSprite": icon,
                            "normalToggleSprite": icon + "_on", "AutoToggle": False}] + list(actions) + [sound()],
               [obj("Icon", (0, 0), [sprite(icon, 32, 32, TEXT, depth + 1)], oid=oid + "/Icon")], oid=oid)


def info_scroll(prefix, label_id, grid_ids, depth):
    """The scrolling info text with the option grids under it."""
    grids = [obj("Grid%d" % i, (-156, 0), [{"type": "Grid", "arrangement": "Horizontal", "cellWidth": 104,
                                              "cellHeight": 72, "maxPerLine": 4, "sorted": False}], oid=g)
             for i, g in enumerate(grid_ids)]
    return obj("Scroll", (0, 40), [{"type": "ClipPanel", "depth": depth, "clipCentre": [0, 0],
                                    "clipSize": [448, 304]},
                                   {"type": "DragPanel", "movement": "Vertical"}, tap(448, 304)], [
        label(prefix + "_Info", "", (-216, 144), SMALL, TEXT, "Left", "TopLeft", 432, oid=label_id, depth=2),
    ] + grids, oid=prefix + "/Scroll")


def yes_no(prefix, method, depth):
    return [button(prefix + "_Yes", (112, -148), "$_Menu_Yes", 192, 64, "primary", [message(method, "true")],
                   oid=prefix + "/Yes", active=False, depth=depth),
            button(prefix + "_No", (-112, -148), "$_Menu_No", 192, 64, "secondary", [message(method, "false")],
                   oid=prefix + "/No", active=False, depth=depth)]


def stat_block(name, pos, icon, caption, oid, w=64, h=48):
    return obj(name, pos, [], [
        label("Caption", caption, (0, 30), FINE, TEXT2, max_lines=1, width=152),
        obj("Icon", (-44, -8), [sprite(icon, w * 0.75, h * 0.75, WHITE, 3)]),
        label("Value", "0", (-12, -8), TITLE, TEXT, "Left", "Left", font=BOLD, oid=oid, kind="Label"),
    ])


panel_of = {"Nyxor": "Nyxor", "Det": "Detective"}


def menu_drawer(side, name, toggle_method, depth, extra):
    """A menu drawer from the left; its toggle button stays top left."""
    items = [
        button(side + "_Menu_Options", (0, 200), "$_Main_Options", 288, 64, "secondary",
               [switcher("InGameOptions", additional=True)], SMALL, icon="icon_menu"),
        button(side + "_Menu_Rules", (0, 120), "$_InGame_Rules", 288, 64, "secondary",
               [message("OpenDownloadUrl")], SMALL, icon="icon_rules"),
        # the city guide's start and end share a place: the controller shows the one that fits
        button(side + "_Menu_History", (0, 40), "$_InGame_History", 288, 64, "secondary",
               [message("ToggleHistory", "true")], SMALL, icon="icon_history", oid=side + "/HistoryOn"),
        button(side + "_Menu_HistoryOff", (0, 40), "$_InGame_HistoryOff", 288, 64, "secondary",
               [message("ToggleHistory", "false")], SMALL, icon="icon_history", oid=side + "/HistoryOff",
               active=False),
    ] + extra + [
        button(side + "_Menu_Quit", (0, -280), "$_InGame_Quit", 288, 64, "secondary",
               [message("askForLeavingGame", target=SYSTEM_BUTTONS)], SMALL,
               icon="icon_close"),
    ]
    # The drawer is opaque: through a translucent one the timeline's bright icons showed over
    # its header.
    return obj(name, (-480, 0), [panel(depth), player()], [
        obj("Frame", (0, 0), [sliced("panel", 320, 688, WHITE, 0), tap(320, 688)]),
        round_button(side + "_Menu_Close", (-128, 288), "icon_close", [sub_toggle(panel_of[side], name)]),
        label("Title", "$_InGame_Menu", (40, 288), TITLE, LAMP, font=BOLD),
    ] + items, oid=side + "/" + name)


MENU_IN = (-456, 0)
MENU_OUT = (-456 - 400, 0)


def guide_box(side):
    """The guide's box of the tutorial game (a template of main_tutorial.json). It lies on the screen
    itself, not in a drawer, and starts where the right drawer rests; the dialog system moves it away
    from the controls a take points at."""
    return {"template": "TutorialDialog" + side, "name": "TutorialDialog", "position": [RIGHT_IN[0], RIGHT_IN[1], 0]}


def fugitive_screen():
    screen = [
        obj("TopBar", (36, 288), [sliced("panel", 1160, 96, OVER_BOARD, 1)], [
            label("Caption", "$_Nyxor_CurrentLocation", (-424, 30), FINE, TEXT2, max_lines=1, width=160),
            location_button("CurrLocation", (-424, -6), oid="Nyxor/CurrLocation"),
            stat_block("Clock", (-256, 0), "icon_clock", "$_Nyxor_Clock", "Nyxor/Clock", 48, 48),
            stat_block("NextShow", (-96, 0), "icon_clock", "$_Nyxor_NextShow", "Nyxor/NextShow", 48, 48),
            stat_block("Black", (64, 0), "ticket_black", "$_Nyxor_BlackTickets", "Nyxor/Black"),
            stat_block("Heli", (224, 0), "ticket_heli", "$_Nyxor_HeliCount", "Nyxor/Heli"),
            stat_block("DoubleMoves", (384, 0), "ticket_double", "$_Nyxor_DoubleMoves", "Nyxor/Double"),
        ]),
        # The heading and the checkpoint slots on one card under the top bar: over the board
        # picture they need a backing, and the slots stay clear of the board's edge.
        backing("StatusBacking", (-376, 116), 480, 200),
        label("Title", "$_Nyxor_Title", (-592, 176), HEAD, LAMP, "Left", "Left", font=BOLD),
        label("CheckpointsCaption", "$_Nyxor_Checkpoints", (-592, 124), SMALL, TEXT2, "Left", "Left"),
        # the tickets and surrender on one bar, the hand-over on its own (the same place on both sides)
        backing("TicketsBacking", (-196, BAR_Y), 840, BAR_H),
        backing("EndTurnBacking", (HAND_OVER_X, BAR_Y), 128, BAR_H),
    ]
    for i in range(5):
        slot_id = "Nyxor/Slot%d" % i
        screen.append(obj("Slot%d" % i, (-552 + i * 88, 64), [sprite("checkpoint_slot", 80, 80, WHITE, 2)],
                          [location_button("Checkpoint%d" % i, (0, 0), oid=slot_id, depth=4)]))
    # The captions may reach over the 24 between the buttons: "Schwarzes Ticket" stays on one line,
    # still clear of its neighbours' names.
    for i, (t, base, cap, field) in enumerate(TICKETS):
        screen.append(picture_button("Ticket_" + t, (-552 + i * 120, HAND_Y), base,
                                     actions=[message("DisplayWayoptions", t)], caption=cap, oid="Nyxor/" + field,
                                     caption_w=TICKET_CAPTION_W, caption_lines=1))
    screen += [
        picture_button("Nyxor_Surrender", (160, HAND_Y), "button_surrender", actions=[message("NyxorSurrender")],
                       caption="$_Nyxor_Surrender", oid="Nyxor/m_IB_Surrender_Button"),
        picture_button("Nyxor_EndTurn", (HAND_OVER_X, HAND_Y), "button_handover", actions=[message("NextPlayer")],
                       caption="$_Nyxor_EndTurn", oid="Nyxor/EndTurn", caption_w=104),
        round_button("Nyxor_MenuButton", (-584, 288), "icon_menu", [sub_toggle("Nyxor", "Menu")],
                     oid="Nyxor/ToggleMenu"),
    ]
    # the menu button shows the drawer's state with a toggle sprite
    screen[-1]["components"].insert(3, {"type": "UIToggleButton_SS", "target": "@Nyxor/ToggleMenu/Icon",
                                        "normalSprite": "toggle_menu", "normalToggleSprite": "toggle_menu_on",
                                        "AutoToggle": False})
    screen[-1]["children"][0]["_id"] = "Nyxor/ToggleMenu/Icon"
    screen[-1]["children"][0]["components"][0]["spriteName"] = "toggle_menu"

    right = obj("PanelRight", RIGHT_OUT, [panel(30), player()], [
        obj("Frame", (0, 0), [sliced("panel", 480, RIGHT_H, OVER_BOARD, 0), tap(480, RIGHT_H)]),
        drawer_handle("Nyxor_RightHandle", (-256, 0), "toggle_right", [sub_toggle("Nyxor", "PanelRight")],
                      "Nyxor/ToggleRight", 3),
        info_scroll("Nyxor", "Nyxor/Info", ["Nyxor/OptionGrid", "Nyxor/NewTPGrid"], 31),
    ] + yes_no("Nyxor", "ChooseOptionNyxor", 3), oid="Nyxor/PanelRight")
    background = obj("BackGround", (0, 0), [panel(5), player()], [
        obj("Image", (0, 0), [sliced("card_deep", 1400, 800, WHITE, 0)]),
    ], oid="Nyxor/BackGround")
    menu = menu_drawer("Nyxor", "Menu", "PanelToggleMenuNyxor", 40, [])
    menu["position"] = [MENU_OUT[0], MENU_OUT[1], 0]
    fly = obj("FlyIn", (0, 0), [panel(45), player()], [], oid="Nyxor/FlyIn")
    # The other sub-panels sit inside the first one: its fades hide them too, even when a slide
    # started by code while the panel is hidden has cut their own fade-out short.
    return obj("Nyxor", (0, 0), [], [
        obj("Screen", (0, 0), [panel(20), player()], screen + [background, right, menu, fly, guide_box("Nyxor")],
            oid="Nyxor/Screen"),
    ])


def ask_ar():
    check = ar_checkbox("AskAR_Check", (0, -56), "$_NyxorAskAR_CheckBox", "AskAR/Check")
    return card_overlay("NyxorAskARNOT", "$_NyxorAskAR_Title", "$_NyxorAskAR_Text",
                        [check, button("AskAR_Ok", (232, -144), "$_Button_Ok", 192, 64, "primary",
                                       [switcher("NyxorAskARNOT", hide=True)])], 60, 760, 400)


def reveal_screen():
    return full_screen("NyxorShowYourSelf", 10, [
        label("Title", "$_NyxorShow_Title", (0, 240), HEAD, LAMP, font=BOLD),
        label("Text", "", (0, 160), TITLE, TEXT, width=1000, oid="Show/Label", max_lines=2),
        location_button("ShowLocation", (0, 16), scale=2.5, oid="Show/Location"),
        label("Hint", "$_NyxorShow_Hint", (0, -128), BODY, TEXT2, width=900, max_lines=2),
        button("Show_Continue", (496, -304), "$_Button_Continue", 240, 64, "primary", [message("NyxorShowAccept")]),
    ])


def bonus_icon(name, pos, icon, oid):
    pop = {"name": "BonusPop", "length": 0.6, "wrapMode": "Once",
           "scale": [{"time": 0, "value": [0.2, 0.2, 1]}, {"time": 0.35, "value": [1.25, 1.25, 1]},
                     {"time": 0.6, "value": [1, 1, 1]}]}
    return obj(name, pos, [sprite(icon, 128, 96, WHITE, 3), player([pop], "BonusPop")], oid=oid)


def reached_tp_screen():
    return full_screen("NyxorReachedTP", 10, [
        obj("Flag", (0, 224), [sprite("checkpoint_reached", 96, 96, WHITE, 2)]),
        label("Title", "$_NyxorReachedTP_Title", (0, 136), HEAD, LAMP, font=BOLD),
        label("Text", "$_NyxorReachedTP_Text", (0, 80), BODY, TEXT, pivot="Top", width=800, max_lines=3),
        bonus_icon("BonusBlack", (-96, -72), "ticket_black", "Bonus/Black"),
        bonus_icon("BonusDouble", (96, -72), "ticket_double", "Bonus/Double"),
        button("ReachedTP_Continue", (496, -304), "$_Button_Continue", 240, 64, "primary",
               [message("NyxorReachedTPAccept")]),
    ])


# ------------------------------------------------------------------ screens: detectives
def give_to_screen():
    return full_screen("DetectiveGiveTo", 10, [
        obj("Icon", (0, 176), [sprite("icon_handover", 96, 96, LAMP, 2)]),
        label("Title", "$_DetectiveGiveTo_Title", (0, 88), HEAD, LAMP, font=BOLD),
        label("Text", "$_DetectiveGiveTo_Text", (0, 32), BODY, TEXT, pivot="Top", width=800, max_lines=3),
        button("GiveTo_StartLocations", (-376, -304), "$_Detective_StartLocations_Title", 480, 64, "secondary",
               [switcher("DetectiveStart", additional=True)], SMALL, icon="icon_info"),
        button("GiveTo_Start", (496, -304), "$_DetectiveGiveTo_Start", 240, 64, "primary", [switcher("Detective")]),
    ])


def start_locations_overlay():
    buttons = [location_button("Start%d" % i, (-256 + i * 128, -24), scale=1.5, oid="Start/%d" % i)
               for i in range(5)]
    return card_overlay("DetectiveStart", "$_Detective_StartLocations_Title", "$_Detective_StartLocations_Text",
                        buttons + [button("DetectiveStart_Ok", (256, -136), "$_Button_Ok", 192, 64, "primary",
                                          [switcher("DetectiveStart", hide=True)])], 60, 760, 400)


SPECIALS = [("Ortung", "button_ortung", "$_Special_Ortung_Name", "Special_Ortung"),
            ("Analyse", "button_analyse", "$_Special_Analyse_Name", "Special_Analyse"),
            ("OLDHM", "button_oldwendle", "$_Special_OldHM_Name", "Special_OldHM"),
            ("Monument", "button_monument", "$_Special_Monument_Name", "Special_Sightseeing")]

SPECIALS_IN = (0, 0)
SPECIALS_OUT = (0, -240)  # the reason's strip over the bar goes out of sight with it
TOP_IN = (0, 0)
TOP_OUT = (0, 120)
INFO_NYXOR_OUT = (376 + 560, RIGHT_Y)


# A column of the timeline, from its centre: the hour's two tickets, under them the double move's
# mark (between two columns, clear of the tickets), under that the hour.
TL_ICONS_Y, TL_MARK_Y, TL_HOURS_Y = 14, -22, -42


def timeline():
    cols = []
    for j in range(7):
        cols.append(obj("Col%d" % j, (-360 + j * 120, 8), [tap(112, 96), message("DisplayAnalyseTime", str(j)),
                                                           sound()], [
            obj("Icons", (0, TL_ICONS_Y), [], [
                obj("IconA", (-26, 0), [sliced("Icon_NotNow_Timeline", 48, 48, WHITE, 3)], oid="TL/Icon%d" % (2 * j)),
                obj("IconB", (26, 0), [sliced("Icon_NotNow_Timeline", 48, 48, WHITE, 3)],
                    oid="TL/Icon%d" % (2 * j + 1)),
            ]),
            label("Hour", "", (0, TL_HOURS_Y), FINE, TEXT, font=BOLD, oid="TL/Hour%d" % j, kind="Label"),
            # the hour at which the fugitive's code was reset
            obj("Timeline_CodeReset%d" % j, (-40, TL_HOURS_Y), [sprite("icon_lock", 18, 18, LAMP, 4)], active=False,
                oid="TL/Reset%d" % j),
        ]))
    return [
        # the code moves the holder onto a column; its frame stays inside the bar
        obj("Indicator", (-360, 8), [], [obj("Frame", (0, -4), [sliced("timeline_indicator", 116, 96, WHITE, 2)])],
            oid="TL/Indicator"),
        obj("Timeline", (0, 0), [], cols),
        obj("ArrowLeft", (-432, 8), [sprite("icon_prev", 24, 24, LAMP, 4, enabled=False)],
            oid="TL/ArrowL"),
        obj("ArrowRight", (432, 8), [sprite("timeline_arrow", 24, 24, LAMP, 4, enabled=False)], oid="TL/ArrowR"),
        label("Caption", "$_Detective_Timeline", (516, 8), FINE, TEXT2, width=96, max_lines=3),
    ]


def detective_keypad():
    kids = [label("Caption", "$_Detective_CaptureInput", (0, 172), SMALL, TEXT, width=432, max_lines=2)]
    for i in range(3):
        kids.append(obj("Field%d" % i, (-72 + i * 72, 120), [sliced("card", 56, 48, WHITE, 3)], [
            label("Digit", "*", (0, 0), TITLE, TEXT, font=BOLD, oid="Catch/Digit%d" % i, depth=5, kind="Label")]))
    for i, k in enumerate(["1", "2", "3", "4", "5", "6", "7", "8", "9"]):
        kids.append(button("Catch_" + k, (-112 + (i % 3) * 112, 56 - (i // 3) * 70), k, 104, 64, "key",
                           [message("DetectiveNumberButton", k)], TITLE, snd=KEY_TAP, depth=4))
    kids += [
        button("Catch_Cancel", (-112, -154), "$_Button_Clear", 104, 64, "key", [message("CancelDetective")], FINE,
               snd=KEY_TAP, depth=4),
        button("Catch_0", (0, -154), "0", 104, 64, "key", [message("DetectiveNumberButton", "0")], TITLE,
               snd=KEY_TAP, depth=4),
        button("Catch_Confirm", (112, -154), "$_Button_Confirm", 104, 64, "primary", [message("BustedNyxorConfirm")],
               FINE, snd=KEY_TAP, depth=4, text_w=96),
    ]
    return obj("CatchInput", (0, 0), [], kids, active=False, oid="Catch/Grid")


def detective_screen():
    screen = [
        # The last known location and the heading on one card under the timeline, as on the
        # fugitive's side; the code puts the location at m_v3LocationButtonPos1/2 in its holder.
        backing("StatusBacking", (-376, 144), 480, 128),
        obj("LastKnownHolder", (-536, 136), [], [
            location_button("LastKnown", (0, 0), oid="Det/LastKnown",
                            children_extra=[label("LastKnownCaption", "$_Detective_LastKnown", (0, 44), FINE, TEXT2,
                                                  width=152, max_lines=1)]),
        ]),
        label("Title", "$_Detective_Title", (-464, 144), HEAD, LAMP, "Left", "Left", font=BOLD),
        # the secondary button is an outline: a backing keeps its caption readable over the board
        backing("NyxorInfoBacking", (-32, HAND_Y), 216, 80, depth=2),
        button("Det_NyxorInfoButton", (-32, HAND_Y), "$_Detective_NyxorInfo", 200, 64, "secondary",
               [message("ShowNyxorInfo")], FINE, icon="toggle_left", oid="Det/NyxorInfoButton"),
        backing("HandOverBacking", (HAND_OVER_X - 56, BAR_Y), 240, BAR_H),
        picture_button("Det_GotHim", (HAND_OVER_X - 112, HAND_Y), "button_gothim", actions=[message("BustedNyxor")],
                       caption="$_Detective_Capture", oid="Det/GotHim", caption_w=104),
        picture_button("Det_Done", (HAND_OVER_X, HAND_Y), "button_handover", actions=[message("NextPlayer")],
                       caption="$_Detective_EndTurn", oid="Det/Done", caption_w=104),
        round_button("Det_MenuButton", (-584, 288), "icon_menu", [sub_toggle("Detective", "MenuDetective")],
                     oid="Det/ToggleMenu"),
    ]
    info_button = next(o for o in screen if o["name"] == "Det_NyxorInfoButton")
    info_button["components"].insert(3, {"type": "UIToggleButton_SS", "target": "@Det/NyxorInfoButton/Icon",
                                         "normalSprite": "toggle_left", "normalToggleSprite": "toggle_left_on",
                                         "AutoToggle": False})
    info_button["children"][0]["_id"] = "Det/NyxorInfoButton/Icon"
    menu_button = screen[-1]
    menu_button["components"].insert(3, {"type": "UIToggleButton_SS", "target": "@Det/ToggleMenu/Icon",
                                         "normalSprite": "toggle_menu", "normalToggleSprite": "toggle_menu_on",
                                         "AutoToggle": False})
    menu_button["children"][0]["_id"] = "Det/ToggleMenu/Icon"
    menu_button["children"][0]["components"][0]["spriteName"] = "toggle_menu"

    specials = [backing("SpecialsBacking", (-384, BAR_Y), 464, BAR_H)]
    for i, (k, base, cap, method) in enumerate(SPECIALS):
        # the last caption may reach further right, where the row ends ("Sehenswürdigkeit")
        specials.append(picture_button("Special_" + k, (-552 + i * 112, HAND_Y), base, actions=[message(method)],
                                       caption=cap, oid="Det/IB_" + k, depth=3,
                                       caption_w=128 if i == len(SPECIALS) - 1 else 104))
        # the count on the button's lower right corner: on its upper one it sat on the caption,
        # which is wider in German
        specials.append(obj("Count_" + k, (-552 + i * 112 + 40, HAND_Y - 32), [sliced("tooltip", 36, 32, WHITE, 6)], [
            label("Value", "0", (0, 0), SMALL, TEXT, font=BOLD, depth=7, oid="Det/Count_" + k, kind="Label")]))
    # Why the specials are greyed (the early hours, a reveal hour, a black ticket, one used),
    # under the row of specials; empty while they can be used.
    # On a strip of its own just above the bar (inside it the count badges hid it); the controller
    # shows the strip only while there is a reason.
    specials.append(obj("SpecialsReason", (-384, BAR_Y + BAR_H // 2 + 24),
                        [label_comp("", FINE, TEXT, width=448, max_lines=1, depth=7)],
                        [obj("Strip", (0, 0), [sliced("panel", 464, 32, OVER_BOARD, 1)])],
                        oid="Det/SpecialsReason", active=False))
    specials_panel = obj("Specials", SPECIALS_IN, [panel(22), player()], specials, oid="Det/Specials")

    info = obj("InfoPanel", RIGHT_IN, [panel(30), player()], [
        obj("Frame", (0, 0), [sliced("panel", 480, RIGHT_H, OVER_BOARD, 0), tap(480, RIGHT_H)]),
        drawer_handle("Det_RightHandle", (-256, 0), "toggle_right", [message("TogglePanelRight")],
                      "Det/ToggleRight", 3),
        info_scroll("Det", "Det/Info", ["Det/CandidateGrid"], 31),
        obj("Keypad", (0, 0), [panel(33)], [detective_keypad()]),
    ] + yes_no("Det", "ChooseOption", 3), oid="Det/InfoPanel")

    nyxor_info = obj("NyxorInfo", INFO_NYXOR_OUT, [panel(34), player()], [
        obj("Frame", (0, 0), [sliced("panel", 480, RIGHT_H, OVER_BOARD, 0), tap(480, RIGHT_H)]),
        round_button("Det_NyxorInfoClose", (-192, 152), "icon_close", [message("ShowNyxorInfo")]),
        label("Title", "$_Detective_NyxorInfo", (24, 152), TITLE, LAMP, font=BOLD, width=340, max_lines=1),
        obj("Block", (0, -24), [], [
            obj("HeliRow", (0, 96), [], [
                obj("Icon", (-160, 0), [sprite("ticket_heli", 64, 48, WHITE, 3)]),
                label("Caption", "$_Nyxor_HeliCount", (-112, 0), SMALL, TEXT, "Left", "Left", 256, max_lines=1),
                label("Value", "0", (176, 0), TITLE, LAMP, font=BOLD, oid="Det/HeliCount", kind="Label")]),
            obj("DoubleRow", (0, 24), [], [
                obj("Icon", (-160, 0), [sprite("ticket_double", 64, 48, WHITE, 3)]),
                label("Caption", "$_Nyxor_DoubleMoves", (-112, 0), SMALL, TEXT, "Left", "Left", 256, max_lines=1),
                label("Value", "0", (176, 0), TITLE, LAMP, font=BOLD, oid="Det/DoubleCount", kind="Label")]),
            obj("BlackRow", (0, -48), [], [
                obj("Icon", (-160, 0), [sprite("ticket_black", 64, 48, WHITE, 3)]),
                label("Caption", "$_Nyxor_BlackTickets", (-112, 0), SMALL, TEXT, "Left", "Left", 256, max_lines=1),
                label("Value", "0", (176, 0), TITLE, LAMP, font=BOLD, oid="Det/BlackCount", kind="Label")]),
            obj("CheckpointRow", (0, -120), [], [
                obj("Icon", (-160, 0), [sprite("checkpoint_slot", 48, 48, WHITE, 3)]),
                label("Caption", "$_Detective_NyxorCheckpoints", (-112, 0), SMALL, TEXT, "Left", "Left", 256,
                      max_lines=1),
                label("Value", "0", (176, 0), TITLE, LAMP, font=BOLD, oid="Det/CheckpointCount", kind="Label")]),
        ], oid="Det/NyxorInfoBlock"),
    ], oid="Det/NyxorInfo")

    top = obj("Detective_top", TOP_IN, [panel(24), player()], [
        obj("Bar", (36, 284), [sliced("panel", 1160, 104, OVER_BOARD, 0)], timeline()),
        drawer_handle("Det_TopHandle", (0, 220), "toggle_top", [sub_toggle("Detective", "Detective_top")],
                      "Det/ToggleTop", 3),
    ], oid="Det/Top")
    top["children"][1]["components"][0]["width"] = 112
    top["children"][1]["components"][0]["height"] = 40
    top["children"][1]["components"][1]["size"] = [128, 64]

    background = obj("BackGround", (0, 0), [panel(5), player()], [
        obj("Image", (0, 0), [sliced("card_deep", 1400, 800, WHITE, 0)]),
    ], oid="Det/BackGround")
    menu = menu_drawer("Det", "MenuDetective", "PanelToggleMenuDetective", 40, [
        button("Det_Menu_ListCapture", (0, -160), "$_Detective_CaptureList", 288, 64, "secondary",
               [message("BustedNyxorOLD")], SMALL, icon="icon_info"),
    ])
    menu["position"] = [MENU_OUT[0], MENU_OUT[1], 0]
    return obj("Detective", (0, 0), [], [
        obj("Screen", (0, 0), [panel(20), player()],
            screen + [info, background, specials_panel, menu, top, nyxor_info, guide_box("Detective")],
            oid="Det/Screen"),
    ])


def console_overlay():
    return obj("Calculation", (0, 0), [], [
        obj("Console", (0, 0), [panel(70), player(),
                                {"type": "UILabelTyper", "m_UILabel": "@Console/Text",
                                 "m_AcceptButton": "@Console/Accept", "m_fMinWriteSpeed": 12,
                                 "m_fMaxWriteSpeed": 40}], [
            obj("Dim", (0, 0), [sliced("card_deep", 1400, 800, "#FFFFFFCC", 0), tap(1400, 800)]),
            obj("Screen", (0, 24), [sliced("card_deep", 880, 480, WHITE, 1)]),
            label("Console_Text", "", (-408, 232), BODY, CONSOLE, "Left", "TopLeft", 816, oid="Console/Text",
                  kind="Label"),
            button("Console_Accept", (496, -304), "$_Button_Ok", 240, 64, "primary",
                   [switcher("Calculation", hide=True)], oid="Console/Accept", active=False),
        ], oid="Console"),
    ])


def ardot():
    # bottom, between the left and right button groups of both sides: on the right it sat on
    # the side panels' boxes, on the left on the menus (this overlay lies above both). The
    # tracking dot (green while the board is seen) sits on the button that puts the view back on
    # the turn's default, captioned: unlabelled, players took it for a button that did nothing.
    # Its card is as high as the bars beside it, the caption above the dot as on the tickets.
    reset = obj("View_Reset", (300, BAR_Y), [sliced("tooltip", 144, BAR_H, OVER_BOARD, 0), tap(144, BAR_H),
                                            message("ResetView", "", target="Main Camera"), sound()], [
        label("View_Reset_Label", "$_Button_ResetView", (0, 26), FINE, TEXT, pivot="Bottom", width=128,
              max_lines=2, depth=2),
        obj("Marker", (0, HAND_Y - BAR_Y), [sprite("icon_tracking", 40, 40, "#E74C3CFF", 1)], oid="ARDOT/Marker"),
    ])
    return obj("ARDOT", (0, 0), [panel(80), player()], [reset], oid="ARDOT")


# ------------------------------------------------------------------ screens: game over
def game_over():
    paper_in = {"name": "PaperIn", "length": 0.5, "wrapMode": "Once",
                "scale": [{"time": 0, "value": [0.05, 0.05, 1]}, {"time": 0.3, "value": [0.8, 0.8, 1]},
                          {"time": 0.5, "value": [1, 1, 1]}],
                "position": [{"time": 0, "value": [-96, -300, 0]}, {"time": 0.5, "value": [-96, 0, 0]}]}

    def column(name, x, head, text, head_id, text_id):
        return obj(name, (x, 0), [], [
            label("Head", text + "Header" + name + "_0", (0, head + 20), BODY, INK, pivot="Top", font=SERIF_BOLD,
                  width=296, max_lines=2, oid=head_id),
            label("Text", text + "Text" + name + "Col_0", (-148, head - 40), BODY, INK, "Left", "TopLeft", 296,
                  font=SERIF, max_lines=15,
                  oid=text_id),
        ])

    paper = obj("Paper", (-96, 0), [player([paper_in], "PaperIn")], [
        obj("Sheet", (0, 0), [sliced("paper", 1000, 672, WHITE, 1)]),
        label("Paper_HeadLine", "$_GameOver_NewsPaperName_0", (0, 268), HEAD, INK, font=SERIF_BOLD, width=940, max_lines=1, oid="GO/HeadLine"),
        obj("RuleTop", (0, 232), [sliced("slider_bar", 940, 4, INK, 2)]),
        label("Paper_Underline", "$_GameOver_UnderLine_Forfit", (0, 200), TITLE, INK, font=SERIF_BOLD, width=940, max_lines=2, oid="GO/Underline"),
        obj("RuleBottom", (0, 168), [sliced("slider_bar", 940, 4, INK, 2)]),
        column("Left", -328, 136, "$_GameOver_", "GO/LeftHead", "GO/LeftText"),
        obj("Middle", (0, 0), [], [
            obj("Picture", (0, 48), [{"type": "TextureWidget", "picture": "pictures/newspaper_forfit",
                                      "width": 296, "height": 207, "depth": 3}], oid="GO/Picture"),
            label("Head", "$_GameOver_Nyxor_Forfit_PictureLine", (0, -72), FINE, INK, font=SERIF, width=296, max_lines=2, oid="GO/MiddleHead"),
            label("Text", "$_GameOver_TextMiddleCol_0", (-148, -104), BODY, INK, "Left", "TopLeft", 296, font=SERIF, max_lines=8,
                  oid="GO/MiddleText"),
        ]),
        column("Right", 328, 136, "$_GameOver_", "GO/RightHead", "GO/RightText"),
        # thin rules between the columns and under them, as a printed page has
        obj("RuleLeft", (-164, -80), [sliced("slider_bar", 2, 460, INK, 2)]),
        obj("RuleRight", (164, -80), [sliced("slider_bar", 2, 460, INK, 2)]),
        obj("RuleFoot", (0, -312), [sliced("slider_bar", 940, 2, INK, 2)]),
    ], oid="GO/Paper")
    return full_screen("GameOver", 10, [
        paper,
        button("GameOver_Replay", (520, -216), "$_GameOver_Replay", 192, 64, "secondary",
               [switcher("Replay"), message("StartReplay", target=REPLAY)], SMALL),
        button("GameOver_MainMenu", (520, -304), "$_GameOver_MainMenu", 192, 64, "primary", [message("Quit")],
               SMALL),
    ])


REPLAY = "UI/Replay"  # the replay screen's object, which carries the RouteReplay


def replay():
    """The fugitive's route on the board after the game: a bar at the bottom over the board view
    with pause, the hour, the hour slider, "Play again" and the main menu."""
    slider_id = "Replay/Slider"
    bar = obj("Replay_Slider", (-40, -296), [
        {"type": "AppSlider", "background": "@" + slider_id + "/Bar", "foreground": "@" + slider_id + "/Fill",
         "thumb": "@" + slider_id + "/Thumb", "onChange": {"target": REPLAY, "method": "OnReplaySlider"},
         "PlayOnRelease": "Slider_Release"}, tap(400, 48)], [
        obj("Bar", (0, 0), [sliced("slider_bar", 400, 12, WHITE, 3)], oid=slider_id + "/Bar"),
        obj("Fill", (-200, 0), [dict(sliced("slider_fill", 400, 12, WHITE, 4), pivot="Left")], oid=slider_id + "/Fill"),
        obj("Thumb", (200, 0), [sprite("slider_thumb", 32, 32, WHITE, 5)], oid=slider_id + "/Thumb"),
    ], oid=slider_id)
    pause = button("Replay_Pause", (-536, -296), "$_Replay_Pause", 160, 64, "secondary",
                   [message("TogglePause", target=REPLAY)], SMALL)
    pause["children"][-1]["_id"] = "Replay/PauseLabel"
    kids = [
        backing("Bar", (0, -296), 1232, 96),
        backing("TitleBar", (-440, 304), 352, 64),
        label("Replay_Title", "$_Replay_Title", (-440, 304), TITLE, TEXT, font=BOLD, width=320, max_lines=1),
        pause,
        label("Replay_Hour", "00:00", (-336, -296), TITLE, LAMP, font=BOLD, width=120, max_lines=1, oid="Replay/Hour",
              kind="Label"),
        bar,
        button("Replay_PlayAgain", (304, -296), "$_Replay_PlayAgain", 192, 64, "primary",
               [message("PlayAgain", target=REPLAY)], SMALL),
        button("Replay_MainMenu", (512, -296), "$_GameOver_MainMenu", 192, 64, "secondary", [message("Quit")], SMALL),
    ]
    return obj("Replay", (0, 0), [panel(10), player(),
                                  {"type": "RouteReplay", "m_fSecondsPerMove": 0.6, "m_Slider": "@" + slider_id,
                                   "m_Label_Hour": "@Replay/Hour", "m_Label_Pause": "@Replay/PauseLabel"}],
               kids, oid="Replay")


# ------------------------------------------------------------------ wiring
def sub(name, oid, call="", toggle_in=None, toggle_out=None, state=True, own_fade=False):
    s = {"m_Name": name, "m_Panel": "@" + oid, "m_bToggleState": state}
    if toggle_in is not None:
        s["m_ToggleIn"] = slide_clip(name + "In", toggle_in[0], toggle_in[1])
        s["m_ToggleOut"] = slide_clip(name + "Out", toggle_out[0], toggle_out[1])
    if own_fade:
        s["m_FadeIn"] = fade_in_clip()
    if call:
        s["m_FunctionCallOnShow"] = call
        s["m_FunctionTarget"] = GUI
    return s


def main_panel(name, subs, call="", start=False, dont_hide=False):
    p = {"m_Name": name, "m_SubPanels": subs, "m_MainPanel": start}
    if dont_hide:
        p["m_DontHideOnAdditionalSwitch"] = True
    if call:
        p["m_FunctionCallOnShow"] = call
        p["m_FunctionTarget"] = GUI
    return p


def drawer(name, oid, pin, pout, state, call=""):
    return sub(name, oid, call, (pout, pin), (pin, pout), state)


def panel_table():
    one = lambda n, call="", start=False, dont_hide=False: main_panel(n, [sub(n, n)], call, start, dont_hide)
    return [
        one("Main", start=True),
        one("MainOptions"),
        one("InGameOptions"),
        one("RulesTutorial", "StartBasicTutorial"),
        one("AppTutorial", "StartAppTutorial"),
        one("Statistics", "SetupStats"),
        one("Credits", "SetUpCredits"),
        one("TestScreen"),
        one("Loading"),
        one("NyxorCode", "Reset"),
        one("TUTFIRSTPASSW"),
        one("NyxorSecret"),
        one("NyxorSecretReminder"),
        main_panel("Nyxor", [
            sub("Screen", "Nyxor/Screen"),
            drawer("PanelRight", "Nyxor/PanelRight", RIGHT_IN, RIGHT_OUT, False, "PanelToggleRightNyxor"),
            sub("BackGround", "Nyxor/BackGround", "", ((0, -900), (0, 0)), ((0, 0), (0, -900)), True),
            drawer("Menu", "Nyxor/Menu", MENU_IN, MENU_OUT, False, "PanelToggleMenuNyxor"),
            sub("FlyIn", "Nyxor/FlyIn"),
        ], "UpdateNyxorDisplay"),
        one("NyxorAskARNOT"),
        one("NyxorShowYourSelf", "InitNyxorShow"),
        one("NyxorReachedTP", "NyxorReachedTP"),
        one("NyxorEscaped"),
        one("NyxorReachedAllTP"),
        one("DetectiveGiveTo"),
        one("DetectiveStart", "DetectivePlacing"),
        main_panel("Detective", [
            sub("Screen", "Det/Screen"),
            drawer("InfoPanel", "Det/InfoPanel", RIGHT_IN, RIGHT_OUT, True),
            sub("BackGround", "Det/BackGround", "", ((0, -900), (0, 0)), ((0, 0), (0, -900)), True),
            drawer("Specials", "Det/Specials", SPECIALS_IN, SPECIALS_OUT, True),
            drawer("MenuDetective", "Det/MenuDetective", MENU_IN, MENU_OUT, False, "PanelToggleMenuDetective"),
            drawer("Detective_top", "Det/Top", TOP_IN, TOP_OUT, True, "PanelToggleTopDetective"),
            drawer("NyxorInfo", "Det/NyxorInfo", RIGHT_IN, INFO_NYXOR_OUT, False, "PanelToggleLeftDetective"),
        ], "UpdateDetectiveDisplay"),
        one("NyxorUsedHelicopter"),
        # stays when the helicopter's notice comes up after it, until its own button hides it
        one("NyxorCodeWasReset", dont_hide=True),
        one("NyxorCodeResetQuestion"),
        one("AttentionBlackTicketUsed"),
        main_panel("Calculation", [sub("Console", "Console")]),
        one("InfoScreenQuestion"),
        one("ARDOT", dont_hide=True),
        one("Hinweise"),
        one("GameOver", "GameOverInit"),
        one("Replay"),
        one("ArInitError"),
        one("StoreTrouble"),
    ]


def templates():
    def position_button(name):
        return location_button(name, (0, 0), comps_extra=[
            {"type": "UIButtonMessage_tolvy", "functionName": "", "Message": ""},
            {"type": "Checkbox", "checkmark": "~/Chosen", "optionCanBeNone": True},
            sound()], tappable=True, depth=40, children_extra=[
            obj("Chosen", (0, 0), [dict(sliced("highlight_frame", 96, 72, WHITE, 39))]),
        ])

    def overlay(name, sprite_name, w, x):
        # The code puts the template's origin at a ticket's height (halfway between the two
        # columns' first tickets, or on column 0's first); the mark itself lies under the tickets,
        # where it hides none of them.
        return obj(name, (0, 0), [], [obj("Mark", (x, TL_MARK_Y - TL_ICONS_Y), [sprite(sprite_name, w, 20, WHITE, 6)])])

    def history_icon():
        return obj("HistoryIcon", (0, 4, 0), [{"type": "Renderer", "mesh": "Disc", "color": "#F5B82EFF",
                                                "shader": "Unlit"}, {"type": "SphereCollider", "center": [0, 0, 0],
                                                                     "radius": 0.8}], scale=1.6)

    fly = location_button("NewTPFly", (0, 0), comps_extra=[{"type": "NewTP", "m_fMoveTime": 1.5}], depth=46)
    return {
        "PositionButton": position_button("PositionButton"),
        "NewTPFly": fly,
        # from halfway between column j's and j + 1's first tickets to halfway between the columns
        "DoppelzugOverlay": overlay("DoppelzugOverlay", "Icon_Doppelzug_Overlay", 72, 26),
        # from column 0's first ticket to the bar's left of it: the move began before
        "DoppelzugOverlayOne": overlay("DoppelzugOverlayOne", "Icon_Doppelzug_Overlay_One", 40, -20),
        "HistoryIcon": history_icon(),
    }


def controller_fields(rules_slides, app_slides):
    f = {
        "type": "GUIfunc",
        # links (invented example addresses)
        "m_sStoreUrl": "https://store.example.org/nyxor",
        "m_sPrivacyUrlPrefix": "https://nyxor.example.org/privacy/",
        "m_sRulesPdfUrl": "https://nyxor.example.org/rules/nyxor-rules.pdf",
        "m_goContinueButton": "@Main/Continue",
        "m_Label_Continue": "@Main/Continue/Label",
        "m_Label_StoreTrouble": "@StoreTrouble/Reason",
        # shell
        "m_Nyxor_ToggleRight": "@Nyxor/ToggleRight",
        "m_Nyxor_ToggleMenu": "@Nyxor/ToggleMenu",
        "m_Detective_ToggleRight": "@Det/ToggleRight",
        "m_Detective_ToggleMenu": "@Det/ToggleMenu",
        "m_Detective_Toggleleft": "@Det/NyxorInfoButton",
        "m_Detective_ToggleTop": "@Det/ToggleTop",
        "m_Nyxor_HistoryOn": "@Nyxor/HistoryOn",
        "m_Nyxor_HistoryOff": "@Nyxor/HistoryOff",
        "m_Detective_HistoryOn": "@Det/HistoryOn",
        "m_Detective_HistoryOff": "@Det/HistoryOff",
        "m_UISprite_FoundMarker": "@ARDOT/Marker",
        "m_go_History_ARButtonIcon_Prefab": "HistoryIcon",
        # credits
        "m_t_Credits_Content": "@Credits/Window",
        "m_uiPanel_Credits": "@Credits/Window",
        "m_v3_Credits_PosUP": [0, CREDITS_UP, 0],
        "m_v3_Credits_PosDown": [0, CREDITS_DOWN, 0],
        "m_f_Credits_Speed": 40,
        # detectives
        "m_SS_NyxorMovement": ["@TL/Icon%d" % i for i in range(14)],
        "m_Label_NyxorMovement": ["@TL/Hour%d" % j for j in range(7)],
        "m_Label_DetectiveInfo": "@Det/Info",
        "m_ImgButtons_Specials": ["@Det/IB_" + k for k, _, _, _ in SPECIALS],
        "m_InfoButtonYesNo": ["@Det/Yes", "@Det/No"],
        "m_LastKnownLocation": "@Det/LastKnown",
        "m_v3LocationButtonPos1": [0, 0, 0],
        "m_v3LocationButtonPos2": [0, 0, 0],
        "m_goNyxorInfo": "@Det/NyxorInfoBlock",
        "m_Label_Detctive_HeliCount": "@Det/HeliCount",
        "m_Label_Detctive_DoubleCount": "@Det/DoubleCount",
        "m_Label_Detctive_BlackCount": "@Det/BlackCount",
        "m_Label_Detctive_CheckpointCount": "@Det/CheckpointCount",
        "m_ImageButton_Done": "@Det/Done",
        "m_Detective_DragPanel": "@Det/Scroll",
        "m_uiLabel_NumberField_Detective": ["@Catch/Digit%d" % i for i in range(3)],
        "m_Grid_DetectiveInfoScreen": "@Det/CandidateGrid",
        "m_IB_GotHim": "@Det/GotHim",
        "m_IB_Ortung": "@Det/IB_Ortung",
        "m_IB_Analyse": "@Det/IB_Analyse",
        "m_IB_OLDHM": "@Det/IB_OLDHM",
        "m_IB_Monument": "@Det/IB_Monument",
        "m_Label_Ortung": "@Det/Count_Ortung",
        "m_Label_Analyse": "@Det/Count_Analyse",
        "m_Label_OLDHM": "@Det/Count_OLDHM",
        "m_Label_Monument": "@Det/Count_Monument",
        "m_Label_SpecialsReason": "@Det/SpecialsReason",
        "m_UISprite_TimeArrow_Analyse": ["@TL/ArrowL", "@TL/ArrowR"],
        "m_goCodeResetMarks": ["@TL/Reset%d" % j for j in range(7)],
        "m_TimeIndicator": "@TL/Indicator",
        "m_goNyxorCatchInputGrid": "@Catch/Grid",
        "m_goDoppelzugOverLayPrefab": "DoppelzugOverlay",
        "m_goDoppelzugOverLayPrefabONE": "DoppelzugOverlayOne",
        "m_Detecive_StartLocations": ["@Start/%d" % i for i in range(5)],
        # game over
        "m_Ani_GameOver_Paper": "@GO/Paper",
        "m_Label_GameOver_HeadLine": "@GO/HeadLine",
        "m_Label_GameOver_Underline": "@GO/Underline",
        "m_Label_GameOver_LeftHead": "@GO/LeftHead",
        "m_Label_GameOver_LeftText": "@GO/LeftText",
        "m_Label_GameOver_MiddleHead": "@GO/MiddleHead",
        "m_Label_GameOver_MiddleText": "@GO/MiddleText",
        "m_Label_GameOver_RightHead": "@GO/RightHead",
        "m_Label_GameOver_RightText": "@GO/RightText",
        "m_Texture_GameOver_Picture": "@GO/Picture",
        "m_Pic_Busted": "pictures/newspaper_busted",
        "m_Pic_Escaped": "pictures/newspaper_escaped",
        "m_Pic_Forfit": "pictures/newspaper_forfit",
        # fugitive
        "m_CurrLocation": "@Nyxor/CurrLocation",
        "m_Label_Clock": "@Nyxor/Clock",
        "m_Label_BlackTicket": "@Nyxor/Black",
        "m_Label_HeliCount": "@Nyxor/Heli",
        "m_Label_ClockNextShow": "@Nyxor/NextShow",
        "m_Label_DoubleMove": "@Nyxor/Double",
        "m_Label_CheckPoints": ["@Nyxor/Slot%d" % i for i in range(5)],
        "m_InfoButtonYesNoNyxor": ["@Nyxor/Yes", "@Nyxor/No"],
        "m_Nyxor_DragPanel": "@Nyxor/Scroll",
        "m_Label_NyxorInfoScreen": "@Nyxor/Info",
        "m_Grid_NyxorInfoScreen": "@Nyxor/OptionGrid",
        "m_Grid_NyxorInfoNewCheckPoints": "@Nyxor/NewTPGrid",
        "m_NewTPFLYPrefab": "NewTPFly",
        "m_ImageButtonEndTurn": "@Nyxor/EndTurn",
        "m_IB_Surrender_Button": "@Nyxor/m_IB_Surrender_Button",
        "m_goPositionButtonPrefab": "PositionButton",
        "m_uiLabel_CodeHeadLine": "@Code/HeadLine",
        "m_uiLabel_NumberField": ["@Code/Digit%d" % i for i in range(3)],
        "m_ForgetCodeButton": "@Code/Forgot",
        "m_NyxorReachTP_BoniIconAnimation": ["@Bonus/Black", "@Bonus/Double"],
        "m_NyxorShowLabel": "@Show/Label",
        "m_NyxorShow_LocationButton": "@Show/Location",
        # options
        "m_MusicSlider": "@Opt/Music",
        "m_SfxSlider": "@Opt/Sfx",
        "m_MusicSlider2": "@Opt2/Music",
        "m_SfxSlider2": "@Opt2/Sfx",
        "m_UICheckBox_NyxorArMove": "@Opt/ArMove",
        "m_UICheckBox_NyxorArMove_INQUESTION": "@AskAR/Check",
        "m_UICheckBox_NyxorArMove_OptionsInGame": "@Opt2/ArMove",
        # statistics
        "m_UILABEL_STATS_GamePlayes": "@Stats/GamePlayes",
        "m_UILABEL_STATS_PreMatExit": "@Stats/PreMatExit",
        "m_UILABEL_STATS_GamesCompleted": "@Stats/GamesCompleted",
        "m_UILABEL_STATS_DetectiveWon": "@Stats/DetectiveWon",
        "m_UILABEL_STATS_NYXORBusted": "@Stats/NYXORBusted",
        "m_UILABEL_STATS_NYXORForFit": "@Stats/NYXORForFit",
        "m_UILABEL_STATS_NYXORWon": "@Stats/NYXORWon",
        "m_UILABEL_STATS_NYXORWon24": "@Stats/NYXORWon24",
        "m_UILABEL_STATS_NYXORWonCheckPoint": "@Stats/NYXORWonCheckPoint",
        # tutorial slides
        "m_BasicTutorialSlides": rules_slides,
        "m_LastButton": "@Rules/Last",
        "m_NextButton": "@Rules/Next",
        "m_AppTutorialSlides": app_slides,
        "m_LastButtonAppTutorial": "@App/Last",
        "m_NextButtonAppTutorial": "@App/Next",
    }
    # The ticket buttons: the controller enables each by the fugitive's tickets and location.
    for _, _, _, field in TICKETS:
        f[field] = "@Nyxor/" + field
    return f


def build():
    rules, rules_slides = slides_screen("RulesTutorial", None, 13, "paper", INK, "RulesSlide", "ShowLastBasicSlide",
                                        "ShowNextBasicSlide", "Rules/Last", "Rules/Next", pictures="slide_rules")
    app, app_slides = slides_screen("AppTutorial", None, 8, "card", TEXT, "AppSlide", "ShowLastAppSlide",
                                    "ShowNextAppSlide", "App/Last", "App/Next", start_label="$_Tutorial_StartGame",
                                    pictures="slide_app")
    # a back button of the slides returns to the screen they came from
    screens = [
        main_menu(),
        options_panel("MainOptions", "OnSliderChange", "Opt/Music", "Opt/Sfx", "Opt/ArMove", 50, False),
        options_panel("InGameOptions", "OnSliderChange2", "Opt2/Music", "Opt2/Sfx", "Opt2/ArMove", 50, True),
        rules, app, statistics_screen(), credits_screen(), test_screen(), loading_screen(),
        code_pad(),
        card_overlay("TUTFIRSTPASSW", "$_TutFirstPassword_Title", "$_TutFirstPassword_Text",
                     [button("TutFirst_Ok", (232, CARD_BUTTON_Y), "$_TutFirstPassword_Ok", 192, 64, "primary",
                             [switcher("TUTFIRSTPASSW", hide=True)])], 60),
        secret_screen("NyxorSecret", "$_NyxorSecret_Title", "$_NyxorSecret_Text"),
        secret_screen("NyxorSecretReminder", "$_NyxorSecret_Title", "$_NyxorSecretReminder_Text"),
        fugitive_screen(),
        ask_ar(),
        reveal_screen(),
        reached_tp_screen(),
        card_overlay("NyxorEscaped", "$_NyxorEscaped_Title", "$_NyxorEscaped_Text",
                     [button("Escaped_Ok", (232, CARD_BUTTON_Y), "$_Button_Ok", 192, 64, "primary",
                             [switcher("NyxorEscaped", hide=True)])], 60),
        card_overlay("NyxorReachedAllTP", "$_NyxorReachedAllTP_Title", "$_NyxorReachedAllTP_Text",
                     [button("ReachedAll_Ok", (232, CARD_BUTTON_Y), "$_Button_Ok", 192, 64, "primary",
                             [switcher("NyxorReachedAllTP", hide=True)])], 60),
        give_to_screen(),
        start_locations_overlay(),
        detective_screen(),
        card_overlay("NyxorUsedHelicopter", "$_NyxorUsedHelicopter_Title", "$_NyxorUsedHelicopter_Text",
                     [button("Heli_Ok", (232, CARD_BUTTON_Y), "$_Button_Ok", 192, 64, "primary",
                             [switcher("NyxorUsedHelicopter", hide=True)])], 60),
        card_overlay("NyxorCodeWasReset", "$_CodeWasReset_Title", "$_CodeWasReset_Text",
                     [button("CodeWasReset_Ok", (232, CARD_BUTTON_Y), "$_Button_Ok", 192, 64, "primary",
                             [switcher("NyxorCodeWasReset", hide=True)])], 62),
        card_overlay("NyxorCodeResetQuestion", "$_Code_ForgotCode", "$_Code_ResetQuestion",
                     [button("CodeReset_No", (-232, CARD_BUTTON_Y), "$_Menu_No", 192, 64, "secondary",
                             [switcher("NyxorCodeResetQuestion", hide=True)]),
                      button("CodeReset_Yes", (232, CARD_BUTTON_Y), "$_Menu_Yes", 192, 64, "primary",
                             [switcher("NyxorCodeResetQuestion", hide=True), message("ForgotCode")])], 60),
        card_overlay("AttentionBlackTicketUsed", "$_AttentionBlackTicket_Title", "$_AttentionBlackTicket_Text",
                     [button("Black_Ok", (232, CARD_BUTTON_Y), "$_Button_Ok", 192, 64, "primary",
                             [switcher("AttentionBlackTicketUsed", hide=True)])], 60),
        console_overlay(),
        card_overlay("InfoScreenQuestion", "$_InfoScreenQuestion_Title", "$_InfoScreenQuestion_Text",
                     [button("Question_Close", (-232, CARD_BUTTON_Y), "$_Button_Close", 192, 64, "secondary",
                             [switcher("InfoScreenQuestion", hide=True)]),
                      button("Question_History", (232, CARD_BUTTON_Y), "$_InGame_History", 192, 64, "primary",
                             [switcher("InfoScreenQuestion", hide=True), message("ToggleHistory", "true")])], 60),
        ardot(),
        card_overlay("Hinweise", "$_Hinweise_Title", "$_Hinweise_Text",
                     [button("Hints_Close", (232, CARD_BUTTON_Y), "$_Button_Close", 192, 64, "primary",
                             [message("HideArClues")])], 75),
        game_over(),
        replay(),
        card_overlay("ArInitError", "$_ArInitError_Title", "$_ArInitError_Text",
                     [button("ArInitError_Ok", (232, CARD_BUTTON_Y), "$_Button_Ok", 192, 64, "primary",
                             [switcher("ArInitError", hide=True)])], 85),
        # Shown once a run over the main menu by the controller, which writes the reason as the
        # store gave it (it names the file) under the translated text.
        card_overlay("StoreTrouble", "$_StoreTrouble_Title", "$_StoreTrouble_Text",
                     [button("StoreTrouble_Ok", (232, CARD_BUTTON_Y - 20), "$_Button_Ok", 192, 64, "primary",
                             [switcher("StoreTrouble", hide=True)])], 85, h=360,
                     extra=[label("Reason", "", (0, 12), FINE, TEXT2, pivot="Top", width=640, max_lines=3,
                                  oid="StoreTrouble/Reason", kind="Label")]),
    ]
    # the slides' previous/next buttons carry these ids; rename to the paths used by the fields
    ui = obj("UI", (0, 0), [{"type": "UiRoot"}, {"type": "DEV_PanelSwitch"}], screens)
    objects = [
        obj("EventSystem", (0, 0), [{"type": "EventSystem"}]),
        ui,
        obj("PanelManager", (0, 0), [{"type": "GUI_PanelManager", "m_Panels": panel_table()}]),
        obj(GUI, (0, 0), [controller_fields(rules_slides, app_slides)]),
    ]
    return {"templates": templates(), "objects": objects}


def resolve(doc):
    """Replaces "@id" references by the object paths of the objects that carry that id."""
    paths = {}

    def walk(o, prefix):
        path = prefix + "/" + o["name"] if prefix else o["name"]
        if "_id" in o:
            if o["_id"] in paths:
                sys.exit("two objects carry the id " + o["_id"])
            paths[o["_id"]] = path
        for c in o.get("children", []):
            walk(c, path)

    for o in doc["objects"]:
        walk(o, "")
    # location buttons outside templates: their "~/Part" references become paths
    def fix(o, prefix, in_template):
        path = prefix + "/" + o["name"] if prefix else o["name"]
        if not in_template:
            for c in o.get("components", []):
                for k, v in list(c.items()):
                    if isinstance(v, str) and v.startswith("~/"):
                        c[k] = path + "/" + v[2:]
        for c in o.get("children", []):
            fix(c, path, in_template)

    for o in doc["objects"]:
        fix(o, "", False)

    missing = []

    def sub_refs(v):
        if isinstance(v, str) and v.startswith("@"):
            key = v[1:]
            if key == "":
                return v
            if key not in paths:
                missing.append(key)
                return v
            return paths[key]
        if isinstance(v, list):
            return [sub_refs(x) for x in v]
        if isinstance(v, dict):
            return {k: sub_refs(x) for k, x in v.items()}
        return v

    def strip(o):
        o.pop("_id", None)
        for c in o.get("children", []):
            strip(c)

    doc["objects"] = sub_refs(doc["objects"])
    for o in doc["objects"]:
        strip(o)
    for t in doc["templates"].values():
        strip(t)
    if missing:
        sys.exit("references to unknown ids: " + ", ".join(sorted(set(missing))))
    return doc


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    doc = build()
    # the slide buttons were given ids named after the fields
    doc = resolve(doc)
    out = os.path.join(root, "resources", "scenes", "main_ui.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", out)


if __name__ == "__main__":
    main()
