#!/usr/bin/env bash
# Load test of the web shop beside nginx on loopback, in one run:
#   1. ShopServer (Release build) against copies of the template stores;
#      50 browser sessions on the start page and 50 on the catalogue page
#      ("Alles anzeigen": 45 product tiles, their pictures loaded) are
#      opened first, each driven as a browser would (the page's "shown"
#      event, the click, the page's timers until none is left);
#   2. wrk, 50 connections, each request with one of the 50 session cookies
#      of its page: GET / (the whole page) and POST /event (the page's
#      "shown" event: handlers run; the page unchanged, so 204), for the
#      start page and the catalogue page;
#   3. nginx serving the same two rendered pages as static files;
#   4. events that change the page, on the catalogue page's sessions: a
#      tile's quantity changed (a new quantity each time), a product put
#      into the cart and its sheet closed again (in turns; at most 190 lines
#      per session, then the quantity changes go on), and a search with a
#      new term each time (last, as it leaves the catalogue). Here each of
#      the 50 connections is one browser: it waits for its answer and says
#      the number of the page it shows, as the page script does, so the
#      server answers with what changed (wrk's "Transfer/sec" over
#      "Requests/sec" is the mean answer). The sizes of one answer of each
#      kind are printed at the end.
# Both servers are pinned to the cores of SERVER_CPUS (default 0-3) and wrk
# to those of CLIENT_CPUS (default 4-7), so they do not compete for the same
# cores; nginx runs one worker and wrk one thread per core of its set. wrk's
# timeouts are 2 s.
# Usage: [SERVER_CPUS=list] [CLIENT_CPUS=list] bench/shop_bench.sh [build dir, default build-rel] [seconds, default 10]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build-rel}"
SECS="${2:-10}"
SERVER_CPUS="${SERVER_CPUS:-0-3}"
CLIENT_CPUS="${CLIENT_CPUS:-4-7}"
# The number of cores in a list such as "0-3" or "2,5-7".
cores() {
  local n=0 part
  for part in ${1//,/ }; do
    if [[ "$part" == *-* ]]; then n=$((n + ${part#*-} - ${part%-*} + 1)); else n=$((n + 1)); fi
  done
  echo "$n"
}
SERVER_CORES="$(cores "$SERVER_CPUS")"
CLIENT_CORES="$(cores "$CLIENT_CPUS")"
SERVER="$BUILD/bin/Helpers/ShopServer/shopserver-test"
TMP="$(mktemp -d)"
SHOP_PID=""
cleanup() {
  [ -n "$SHOP_PID" ] && kill "$SHOP_PID" 2>/dev/null
  [ -f "$TMP/nginx.pid" ] && kill "$(cat "$TMP/nginx.pid")" 2>/dev/null
  rm -rf "$TMP"
}
trap cleanup EXIT
mkdir -p "$TMP/work" "$TMP/www" "$TMP/logs"
chmod 755 "$TMP" "$TMP/www"  # nginx workers read the pages as another user
cp "$BUILD/share/ventorix/prefs.sqlite" "$BUILD/share/ventorix/vevo.sqlite" "$TMP/"

taskset -c "$SERVER_CPUS" "$SERVER" "$TMP/work" "$TMP/prefs.sqlite" "$TMP/vevo.sqlite" 0 --port=0 > "$TMP/shop.out" 2> "$TMP/shop.err" &
SHOP_PID=$!
for _ in $(seq 1 100); do grep -qs "ShopServer:" "$TMP/shop.out" && break; sleep 0.1; done
PORT="$(sed -n 's#.*127\.0\.0\.1:\([0-9]*\)/#\1#p' "$TMP/shop.out")"
URL="http://127.0.0.1:$PORT"

# Posts an event of the session in jar $1; the page fragment, when one
# comes back, replaces the file $2. Further arguments: the form fields.
event() {
  local jar="$1" page="$2"
  shift 2
  local code
  code="$(curl -s -b "$jar" -c "$jar" -o "$page.new" -w '%{http_code}' "$@" "$URL/event")"
  if [ "$code" = 200 ]; then mv "$page.new" "$page"; else rm -f "$page.new"; fi
}

# Fires the page's timers (as the browser does when they are due) until the
# page holds none; at most 40 rounds.
settle() {  # $1 jar, $2 page file
  local vals ctl ev arg
  for _ in $(seq 1 40); do
    vals="$(grep -o 'class="web-timer" hx-trigger="load delay:[0-9]*ms" hx-post="/event" hx-vals="[^"]*"' "$2" |
      head -1 | sed 's/.*hx-vals="//; s/"$//; s/&quot;/"/g')" || true
    [ -z "$vals" ] && return
    ctl="$(sed -n 's/.*"_ctl":"\([^"]*\)".*/\1/p' <<< "$vals")"
    ev="$(sed -n 's/.*"_ev":"\([^"]*\)".*/\1/p' <<< "$vals")"
    arg="$(sed -n 's/.*"_arg":"\([^"]*\)".*/\1/p' <<< "$vals")"
    sleep 0.05
    event "$1" "$2" --data-urlencode "_ctl=$ctl" -d "_ev=$ev" ${arg:+-d "_arg=$arg"}
  done
}

# One browser session: $1 its number, $2 "start" or "catalogue".
open_session() {
  local jar="$TMP/jar-$2-$1" page="$TMP/page-$2-$1"
  curl -s -c "$jar" -o "$page" "$URL/"
  event "$jar" "$page" -d "_ev=shown&_w=1280&_h=800"
  if [ "$2" = catalogue ]; then
    event "$jar" "$page" --data-urlencode "_ctl=MainContainer1.AssortmentContainer1.Class1.TypeLabel" -d "_ev=mousedown"
  fi
  settle "$jar" "$page"
}
OPENING=()
for i in $(seq 1 50); do
  open_session "$i" start &
  OPENING+=($!)
  open_session "$i" catalogue &
  OPENING+=($!)
done
wait "${OPENING[@]}"
for kind in start catalogue; do
  : > "$TMP/cookies-$kind"
  for i in $(seq 1 50); do awk '$6=="vxshop"{print "vxshop=" $7}' "$TMP/jar-$kind-$i" >> "$TMP/cookies-$kind"; done
done
# The static files for nginx: each page as its first session shows it.
curl -s -b "$TMP/jar-start-1" -o "$TMP/www/start.html" "$URL/"
curl -s -b "$TMP/jar-catalogue-1" -o "$TMP/www/catalogue.html" "$URL/"
chmod 644 "$TMP/www/"*.html
TILES="$(grep -o 'In den Warenkorb' "$TMP/www/catalogue.html" | wc -l)"
# The first tile of the catalogue (tiles are named after their product).
TILE="$(grep -o 'id="MainContainer1\.OverviewContainer1\.Tile[0-9]*"' "$TMP/www/catalogue.html" | head -1 | sed 's/id="//; s/"$//')"

lua() {  # $1 cookie kind, $2 method, $3 body
  local f="$TMP/$1-$2.lua"
  {
    echo "local cookies = {"
    sed 's/.*/  "&",/' "$TMP/cookies-$1"
    echo "}"
    # Each wrk thread starts at its own share of the sessions, so that the
    # requests in flight belong to different sessions, as 50 browsers'
    # would (threads that all began at the first cookie would queue on the
    # same sessions' locks).
    echo "local k = 0"
    echo "function setup(thread) thread:set(\"first\", k * math.floor(#cookies / $CLIENT_CORES)); k = k + 1 end"
    echo "local n = nil"
    echo "request = function()"
    echo "  n = (n or first or 0) + 1"
    echo "  local h = { [\"Cookie\"] = cookies[(n % #cookies) + 1], [\"Content-Type\"] = \"application/x-www-form-urlencoded\" }"
    if [ "$2" = "GET" ]; then echo "  return wrk.format(\"GET\", \"/\", h)"; else echo "  return wrk.format(\"POST\", \"/event\", h, \"$3\")"; fi
    echo "end"
  } > "$f"
  echo "$f"
}

# The wrk script of a changing event on the catalogue page's sessions: $1
# "quantity", "cart" or "search". Each wrk thread is one browser with one
# connection and one session: its turns (put into the cart, close the
# sheet) follow one another, and each post names the page its last answer
# brought (the first says none and gets the whole page).
changing() {
  local f="$TMP/catalogue-$1.lua"
  {
    echo "local cookies = {"
    sed 's/.*/  "&",/' "$TMP/cookies-catalogue"
    echo "}"
    echo 'local terms = { "ball", "socken", "zelt", "flasche", "schuh", "blase", "tennis", "lauf", "rucksack", "jacke", "matte", "helm", "hose", "band", "tisch", "pro" }'
    echo "local k = 0"
    echo "function setup(thread) thread:set(\"me\", k); k = k + 1 end"
    echo "local n, adds, open, seq = 0, 0, false, nil"
    echo "local tile = \"$TILE\""
    echo "request = function()"
    echo "  n = n + 1"
    echo "  local h = { [\"Cookie\"] = cookies[(me % #cookies) + 1], [\"Content-Type\"] = \"application/x-www-form-urlencoded\" }"
    echo '  local body = "_w=1280&_h=800&"'
    echo '  if seq then body = body .. "_seq=" .. seq .. "&" end'
    echo '  local quantity = "_ctl=" .. tile .. ".ArticleCountField&_ev=change&f%3A" .. tile .. ".ArticleCountField=" .. ((n % 9) + 1)'
    case "$1" in
      quantity) echo '  body = body .. quantity' ;;
      search) echo '  body = body .. "_ctl=MainContainer1.AssortmentContainer1.SearchField1&_ev=change&f%3AMainContainer1.AssortmentContainer1.SearchField1=" .. terms[(n % #terms) + 1]' ;;
      cart)
        echo '  if open then'
        echo '    body = body .. "_ctl=AddedDialog" .. adds .. ".OKButton&_ev=action"'
        echo '    open = false'
        echo '  elseif adds < 190 then'
        echo '    adds = adds + 1'
        echo '    open = true'
        echo '    body = body .. "_ctl=" .. tile .. ".BuyButton&_ev=action&f%3A" .. tile .. ".ArticleCountField=1"'
        echo '  else'
        echo '    body = body .. quantity'
        echo '  end' ;;
    esac
    echo '  return wrk.format("POST", "/event", h, body)'
    echo "end"
    echo "response = function(status, headers, body)"
    echo '  local s = headers["X-Page-Sequence"]'
    echo "  if s then seq = s end"
    echo "end"
  } > "$f"
  echo "$f"
}

# nginx on the first free port above the shop's.
start_nginx() {  # $1 port
  cat > "$TMP/nginx.conf" <<CONF
worker_processes $SERVER_CORES;
pid $TMP/nginx.pid;
error_log $TMP/logs/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $TMP/logs; proxy_temp_path $TMP/logs; fastcgi_temp_path $TMP/logs;
  uwsgi_temp_path $TMP/logs; scgi_temp_path $TMP/logs;
  server { listen 127.0.0.1:$1; root $TMP/www; location / { default_type text/html; } }
}
CONF
  taskset -c "$SERVER_CPUS" nginx -c "$TMP/nginx.conf" -p "$TMP" 2> /dev/null
}
NGINX_PORT=$((PORT + 1))
until start_nginx "$NGINX_PORT"; do
  NGINX_PORT=$((NGINX_PORT + 1))
  [ "$NGINX_PORT" -gt $((PORT + 50)) ] && { echo "nginx did not start" >&2; exit 1; }
done

run() {  # $1 title, rest: wrk arguments
  local title="$1"
  shift
  echo "== $title"
  taskset -c "$CLIENT_CPUS" wrk -t"${THREADS:-$CLIENT_CORES}" -c50 -d"${SECS}s" --timeout 2s --latency "$@" |
    grep -E "Requests/sec|Transfer/sec|Latency|50%|90%|99%|Non-2xx|Socket errors" || true
}
SHOWN='_ev=shown&_w=1280&_h=800'
run "ShopServer GET / (start page)" -s "$(lua start GET)" "$URL/"
run "nginx start page (static file)" "http://127.0.0.1:$NGINX_PORT/start.html"
run "ShopServer GET / (catalogue page)" -s "$(lua catalogue GET)" "$URL/"
run "nginx catalogue page (static file)" "http://127.0.0.1:$NGINX_PORT/catalogue.html"
run "ShopServer POST /event shown (start page)" -s "$(lua start POST "$SHOWN")" "$URL/event"
run "ShopServer POST /event shown (catalogue page)" -s "$(lua catalogue POST "$SHOWN")" "$URL/event"
# The size of one answer of each kind, from a catalogue session of its own.
open_session 51 catalogue
# Each answer names its page; the next post says it shows that page.
echo 0 > "$TMP/seq-51"
answer_bytes() {  # event fields
  local seq headers="$TMP/headers-51"
  seq="$(cat "$TMP/seq-51")"
  curl -s -b "$TMP/jar-catalogue-51" -c "$TMP/jar-catalogue-51" -D "$headers" -o /dev/null -w '%{size_download}' \
    ${seq:+-d "_seq=$seq"} "$@" "$URL/event"
  seq="$(sed -n 's/^X-Page-Sequence: *\([0-9]*\).*/\1/Ip' "$headers")"
  [ -n "$seq" ] && echo "$seq" > "$TMP/seq-51"
  return 0
}
# A first answer for a page the server did not send last: the whole page, and its number.
answer_bytes -d "_w=1280&_h=800&_ev=resized" > /dev/null
T="$TILE"
Q_BYTES="$(answer_bytes -d "_w=1280&_h=800&_ctl=$T.ArticleCountField&_ev=change" --data-urlencode "f:$T.ArticleCountField=3")"
A_BYTES="$(answer_bytes -d "_w=1280&_h=800&_ctl=$T.BuyButton&_ev=action" --data-urlencode "f:$T.ArticleCountField=1")"
answer_bytes -d "_w=1280&_h=800&_ctl=AddedDialog1.OKButton&_ev=action" > /dev/null
S_BYTES="$(answer_bytes -d "_w=1280&_h=800&_ctl=MainContainer1.AssortmentContainer1.SearchField1&_ev=change" --data-urlencode "f:MainContainer1.AssortmentContainer1.SearchField1=ball")"

# Events that change the page (their answers are rendered anew).
THREADS=50 run "ShopServer POST /event tile quantity, a new one each time (catalogue page)" -s "$(changing quantity)" "$URL/event"
THREADS=50 run "ShopServer POST /event into the cart, then its sheet closed (catalogue page)" -s "$(changing cart)" "$URL/event"
THREADS=50 run "ShopServer POST /event search, a new term each time (catalogue page)" -s "$(changing search)" "$URL/event"
echo "start page: $(wc -c < "$TMP/www/start.html") bytes; catalogue page: $(wc -c < "$TMP/www/catalogue.html") bytes, $TILES tiles"
echo "one answer: tile quantity $Q_BYTES bytes, into the cart $A_BYTES bytes, search $S_BYTES bytes"
