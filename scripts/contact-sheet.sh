#!/usr/bin/env bash
# Shoots every scene and popup of the game with the headless driver, against a local server, and lays the shots out on
# one contact sheet with captions. See docs/content.md.
#
#   scripts/contact-sheet.sh [--locale en_US] [--out DIR] [--columns 8]
#
# The shots land in DIR (build/contact-sheet/LOCALE unless told), one PNG each, and the sheet beside them as sheet.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

locale=en_US
out=
columns=8
while (($#)); do
    case $1 in
    --locale) locale=$2 && shift 2 ;;
    --locale=*) locale=${1#*=} && shift ;;
    --out) out=$2 && shift 2 ;;
    --out=*) out=${1#*=} && shift ;;
    --columns) columns=$2 && shift 2 ;;
    -h | --help) sed -n '2,7s/^# \{0,1\}//p' "$0" && exit 0 ;;
    *) echo "unknown option $1" >&2 && exit 2 ;;
    esac
done
out=${out:-$root/build/contact-sheet/$locale}
bin=$root/build/bin
for program in zanquorim-drive zanquorim-server; do
    [[ -x $bin/$program ]] || { echo "build first: $bin/$program is missing" >&2 && exit 1; }
done
command -v montage >/dev/null || { echo "montage is missing: install imagemagick (packages.txt)" >&2 && exit 1; }

now=2027-01-04T12:00:00Z
work=$(mktemp -d)
rm -rf "$out" && mkdir -p "$out"
log=$out/driver.log
: >"$log"
captions=()
server=

finish() {
    [[ -n ${DRIVER_PID:-} ]] && kill "$DRIVER_PID" 2>/dev/null || true
    [[ -n $server ]] && kill "$server" 2>/dev/null || true
    [[ -n ${KEEP_WORK:-} ]] && echo "kept $work" >&2 || rm -rf "$work"
}
trap finish EXIT

# The server, on a free port, with its own database.
exec {announcements}< <(exec "$bin/zanquorim-server" --db "$work/server.sqlite" --port 0 --now "$now")
server=$!
read -r -t 10 -u "$announcements" line || { echo "the local server did not start" >&2 && exit 1; }
address=${line##* }

# One driver at a time, spoken to line by line: `say` sends a command and leaves its answer in $answer.
answer=
start() { # start DATA_DIR [--offline]
    local network=(--server "$address")
    [[ ${2:-} == --offline ]] && network=()
    coproc DRIVER { exec "$bin/zanquorim-drive" --data-dir "$1" "${network[@]}" --locale "$locale" --now "$now" \
        --seed 7 2>>"$log"; }
}
say() {
    echo "$*" >&"${DRIVER[1]}"
    IFS= read -r answer <&"${DRIVER[0]}"
    echo "$* -> $answer" >>"$log"
    [[ $answer == '{"ok":true'* ]]
}
try() { say "$@" || true; }
stop() {
    try quit
    wait "$DRIVER_PID" 2>/dev/null || true
    DRIVER_PID=
}
# The names of the open popups, topmost last.
popups() {
    say look
    sed -n 's/.*"popups":\[\([^]]*\)\].*/\1/p' <<<"$answer" | tr -d '"' | tr ',' ' '
}
# shoot NAME CAPTION: lets the popup's opening play out and takes the shot.
shoot() {
    try wait 0.6
    say "shot $out/$1.png" && captions+=("$1" "$2")
}
# Closes popups with the back key until none is left.
close_all() {
    local left
    for _ in 1 2 3 4 5 6; do
        left=$(popups)
        [[ -z $left ]] && return
        try back
        try wait 0.5
    done
}
# to_map: from a launch, past the title, to the stage map with no popup open.
to_map() {
    try wait 3
    try tap Play
    try wait 3
    close_all
}

# Other players, so that rankings, friends, chat and mail have something to show. The server reads its database at
# every request, so rows written beside it are seen at once.
seed() { # seed PLAYER_ID
    local sql="" id nick flag week best elo
    local others=(
        "Nova us 18450 42100 1432" "Pebble kr 15200 30880 1388" "Luma de 12990 28100 1350" "Orbit jp 9800 19020 1296"
        "Kestrel fr 7420 15100 1251" "Tamsin br 5310 9900 1230" "Quill ca 2200 6400 1204" "Marlo in 900 2100 1187"
    )
    id=100
    for other in "${others[@]}"; do
        read -r nick flag week best elo <<<"$other"
        id=$((id + 1))
        sql+="INSERT INTO accounts (id, name, password, language, last_login) VALUES ($id, 'seed$id', '-', 'en', 1799000000);"
        sql+="INSERT INTO private_values VALUES ($id, 'nick', '$nick'), ($id, 'flag', '$flag'), ($id, 'elo_point', '$elo');"
        sql+="INSERT INTO scores VALUES ($id, 'score_week', $week), ($id, 'score_best', $best), ($id, 'elo_point', $elo);"
    done
    sql+="INSERT INTO friends VALUES ($1, 101), (101, $1), ($1, 103), (103, $1), ($1, 105), (105, $1);"
    sql+="INSERT INTO friend_requests VALUES ($1, 102, 1799000000);"
    sql+="INSERT INTO scores VALUES ($1, 'score_week', 6120), ($1, 'score_best', 11040);"
    sql+="INSERT INTO chat (account, sent, nick, text) VALUES (101, 1799000000, 'Nova', 'Stage 27 is a wall. Any tips?'),"
    sql+=" (102, 1799000060, 'Pebble', 'Aim for the corner, then bank off the left wall.'),"
    sql+=" (103, 1799000120, 'Luma', 'Bombs first! Save the beam for the last rows.'),"
    sql+=" (104, 1799000180, 'Orbit', 'Who wants a duel?'),"
    sql+=" (105, 1799000240, 'Kestrel', 'Me! Bronze league, now.'),"
    sql+=" (106, 1799000300, 'Tamsin', 'Just got three stars on 40 :)'),"
    sql+=" (101, 1799000360, 'Nova', 'Nice one!');"
    sql+="INSERT INTO mails (account, sent, sender_id, sender_nick, title, text, goods, links) VALUES"
    sql+=" ($1, 1799000000, '101', 'Nova', 'Good luck!', 'A few stars for the next stage.', 'gem:15', ''),"
    sql+=" ($1, 1799000050, '103', 'Luma', 'Rematch?', 'You got lucky with that bomb. Same league tonight?', '', ''),"
    sql+=" ($1, 1799000080, '', 'Zanquorim', 'Weekly ranking', 'You finished the week in the top 30 percent. Well played!', 'gem:50', ''),"
    sql+=" ($1, 1799000100, '', 'Zanquorim', 'i:Day 2 gift', 'Come back tomorrow for more.', 'gem:30,101:2', '');"
    sql+="UPDATE private_values SET value = '1240' WHERE account = $1 AND name = 'gem';"
    sql+="INSERT INTO inventory VALUES ($1, '101', 3), ($1, '102', 1), ($1, '202', 1), ($1, '205', 1);"
    sqlite3 "$work/server.sqlite" "$sql"
}

# --- The start-up: what shows on the way in, shot as it comes. ---
# shoot_through: shoots each popup that comes up by itself and answers it, until none is left.
shown=0
shoot_through() {
    local top
    for _ in 1 2 3 4 5 6; do
        top=$(popups)
        top=${top##* }
        [[ -z $top ]] && return
        shown=$((shown + 1))
        shoot "startup_$shown" "start-up: ${top#Script}"
        case $top in
        *BannerBig) try tap HideToday && try tap Ok ;;
        *Policy) try tap Terms/Consent && try tap Privacy/Consent && try tap Ok ;;
        *) try tap Ok || try back ;;
        esac
        try wait 1
    done
}
mkdir -p "$work/player"
start "$work/player"
try wait 0.3
shoot splash "CiScene: splash"
try wait 3
# Where the law asks for it, the terms come before the title.
shoot_through
try wait 1
shoot title "MainScene: title"
try tap Play
try wait 3
shoot_through
close_all
# The first online thing asks for a nickname and then a flag.
try tap Ranking
try wait 1.5
shoot nickname "Choose a nickname"
try tap Input
try type "Comet42"
try tap Ok
try wait 1.5
shoot flag "Flag, on the way to the ranking"
try tap Item_kr
try wait 1.5
close_all
stop
player=$(sqlite3 "$work/server.sqlite" "SELECT account FROM private_values WHERE name = 'nick' AND value = 'Comet42'")
[[ -n $player ]] || { echo "the player never got a nickname; see $log" >&2 && exit 1; }
seed "$player"

# --- The stage map and what its bars and drawer open. ---
start "$work/player"
to_map
shoot map "MainScene: stage map"
try tap Menu
shoot drawer "MainScene: menu drawer"
try tap Sheet/Close
try wait 1

# shoot_tap NAME CAPTION TARGET...: taps each target in turn, shoots, and closes all again.
shoot_tap() {
    local name=$1 caption=$2 target
    shift 2
    for target in "$@"; do
        try tap "$target"
        try wait 1.5
    done
    shoot "$name" "$caption"
    close_all
}
shoot_tap shop "Shop: stars" Stars/More ToStars
shoot_tap shop_balls "Shop: balls" Stars/More ToBalls
shoot_tap shop_items "Shop: items" Stars/More ToItems
shoot_tap shop_detail "Shop: an item" Stars/More ToItems ScriptPopupShopLite.ShopDetail
shoot_tap ball_shop "Ball shop" BallShop
shoot_tap ranking "Ranking" Ranking
shoot_tap ranking_rewards "Ranking rewards" Ranking Rewards
shoot_tap mail "Mail" Mail
shoot_tap mail_detail "Mail: a letter" Mail Item_0
shoot_tap chat "Chat" Chat
shoot_tap video_box "Video box" VideoBox
shoot_tap gacha_box "Gacha box" GachaBox
shoot_tap gacha_odds "Gacha odds" GachaBox ShowOdds
shoot_tap options "Options" Options
shoot_tap language "Language" Options Language
shoot_tap options_flag "Flag" Options Flag
shoot_tap tutorial "How to play" Options Tutorial
shoot_tap support "Support" Options Support
shoot_tap social_link "Link an account" Options Link
shoot_tap duel "Duel" Duel
shoot_tap duel_leagues "Duel: the leagues" Duel ScriptPopupRanking.Close
shoot_tap leaderboard "Menu: Achievements, leaderboard" Menu Achievements Leaderboard
for command in Inventory Coupon Achievements Share Rate Feedback DeleteAccount Quit; do
    shoot_tap "drawer_$command" "Menu: $command" Menu "$command"
done
shoot_tap inventory_detail "Inventory: an item" Menu Inventory ScriptPopupInven.ItemDetail
shoot_tap practice "Menu: Practice" Menu Practice
stop

# --- Popups that no button reaches, opened over the stage map. ---
start "$work/player"
to_map
# The rest wait on an opener's data and would show nothing but their spinner.
for template in \
    Prefab/PopupYesNo Prefab/PopupStatusInfo Prefab/PopupCatraOk Prefab/PopupReward Prefab/PopupRoulette \
    Prefab/PopupSurrender Prefabs/Ui_Popup/PopupFriend Prefabs/Ui_Popup/PopupOk Prefabs/Ui_Popup/PopupLoading; do
    if say "open $template"; then
        shoot "open_${template##*/}" "${template##*/} (opened bare)"
    fi
    close_all
done
stop

# --- Play: a stage, its pause, and the classic game. ---
start "$work/player"
to_map
try tap Slot_0
try wait 3
shoot stage "GameScene_stage: stage 1"
try tap Pause
shoot pause "Pause"
try back
try wait 1
# Aims by pressing on the field and dragging towards the corner above the launch point, as a player does.
for turn in $(seq 1 30); do
    [[ -n $(popups) ]] && break
    try down 360 640
    try move $((240 + turn % 5 * 60)) 800
    try wait 0.2
    try up
    try wait 25
done
shoot stage_end "GameScene_stage: stage 1 cleared"
stop

# --- A duel: nobody else is searching, so the AI takes the other side. ---
start "$work/player"
to_map
try tap Duel
try wait 2
try tap ScriptPopupRanking.Close
try wait 1
try tap League1
try wait 1.4
shoot duel_matching "Duel: finding an opponent"
try wait 12
shoot duel_offer "Duel: the AI's offer"
try tap Accept
try wait 0.2
shoot duel_loading "Duel: loading"
try wait 5
shoot duel_board "Duel: the board"
try down 360 640
try move 300 800
try wait 0.2
try up
try wait 30
shoot duel_ad "Full-screen ad"
try tap AdScreen.Close
try wait 3
shoot duel_result "Duel: the result"
stop

start "$work/player"
to_map
try tap Classic
try wait 3
shoot classic "GameScene: classic"
stop

for scene in MainTestScene PvpPanelScene; do
    start "$work/player"
    to_map
    try "scene $scene"
    try wait 3
    shoot "scene_$scene" "$scene"
    stop
done

# --- The sheet. ---
labels=()
for ((i = 0; i < ${#captions[@]}; i += 2)); do
    labels+=(-label "${captions[i + 1]}" "$out/${captions[i]}.png")
done
montage -font DejaVu-Sans -pointsize 22 -fill '#aab0ff' -background '#0b0c2c' "${labels[@]}" \
    -tile "${columns}x" -geometry 360x640+12+12 "$out/sheet.png"
echo "$out/sheet.png: $((${#captions[@]} / 2)) shots; the driver's log is $log"
