#!/usr/bin/env bash
# End to end: a classic game played by tests/app/classic-game.script from the home screen
# through every card to the results, in the headless loop of the real executable, then the
# stored player record checked. Also: a script with a bad line is refused, naming the line.
#   classic-game.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
src=$2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$build/helpers/RecordTool" seed "$data"
"$build/veredicto" --headless --size 160x346 --data-dir "$data" --input "$src/tests/app/classic-game.script" > "$data/run.log" 2>&1 ||
  { cat "$data/run.log"; echo "the scripted game failed"; exit 1; }
"$build/helpers/RecordTool" show "$data" > "$data/record.json"
python3 - "$data/record.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
fails = []
def expect(cond, what):
    if not cond: fails.append(what)
expect(r["GameCount"] == 1, "one finished game, GameCount %s" % r["GameCount"])
expect(r["ThemeExp"].get("CulturaGeneral") == 1, "the deck's level rose by one: %s" % r["ThemeExp"])
expect(r["ModeARecord"]["y"] == 10, "the classic record counts ten cards: %s" % r["ModeARecord"])
answered = r["CorrectCount"] + r["IncorrectCount"]
special = {**r["SpecialQuestionsCounter"], **r["SpecialQuestionsCounterEN"]}.get("CulturaGeneral", {})
expect(answered == (9 if special else 10), "answer counters %d (the fill-in card is not counted)" % answered)
seen = {**r["QuestionsCounter"], **r["QuestionsCounterEN"]}.get("CulturaGeneral", {})
expect(len(seen) == 20, "ten statements and their twins marked as seen: %d" % len(seen))
if fails:
    print("record after the scripted game:\n  " + "\n  ".join(fails))
    sys.exit(1)
print("classic game played: %d right of 10" % r["ModeARecord"]["x"])
PY

printf 'wait 1\nswipe up\n' > "$data/bad.script"
if "$build/veredicto" --headless --data-dir "$data" --input "$data/bad.script" > "$data/bad.log" 2>&1; then
  echo "a script with a bad line ran"; exit 1
fi
grep -q "line 2" "$data/bad.log" || { cat "$data/bad.log"; echo "the error does not name line 2"; exit 1; }

printf 'wait 9\ntap HomeCanvas/NoSuchObject\n' > "$data/missing.script"
if "$build/veredicto" --headless --data-dir "$data" --input "$data/missing.script" > "$data/missing.log" 2>&1; then
  echo "a script tapping a missing object ran"; exit 1
fi
grep -q "line 2" "$data/missing.log" || { cat "$data/missing.log"; echo "the error does not name line 2"; exit 1; }
