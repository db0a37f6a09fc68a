#!/usr/bin/env bash
# Load test of the web shop beside nginx on loopback, in one run:
#   1. ShopServer (Release build) against copies of the template stores;
#      50 browser sessions are opened first;
#   2. wrk, 50 connections, each request with one of the 50 session cookies:
#      GET / (the whole page rendered) and POST /event (the page's "shown"
#      event: handlers run and the page is rendered; unchanged, so 204);
#   3. nginx (4 workers) serving the same rendered page as a static file.
# Both servers are pinned to cores 0-3 and wrk to cores 4-7, so they do not
# compete for the same cores.
# Usage: bench/shop_bench.sh [build dir, default build-bench] [seconds, default 10]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build-bench}"
SECS="${2:-10}"
SERVER="$BUILD/bin/Helpers/ShopServer/shopserver-test"
TMP="$(mktemp -d)"
trap 'kill "$SHOP_PID" 2>/dev/null || true; [ -f "$TMP/nginx.pid" ] && kill "$(cat "$TMP/nginx.pid")" 2>/dev/null; rm -rf "$TMP"' EXIT
mkdir -p "$TMP/work" "$TMP/www" "$TMP/logs"
chmod 755 "$TMP" "$TMP/www"  # nginx workers read the page as another user
cp "$BUILD/share/ventorix/prefs.sqlite" "$BUILD/share/ventorix/vevo.sqlite" "$TMP/"

taskset -c 0-3 "$SERVER" "$TMP/work" "$TMP/prefs.sqlite" "$TMP/vevo.sqlite" 0 --port=0 > "$TMP/shop.out" 2> "$TMP/shop.err" &
SHOP_PID=$!
for _ in $(seq 1 100); do grep -q "ShopServer:" "$TMP/shop.out" && break; sleep 0.1; done
PORT="$(sed -n 's#.*127\.0\.0\.1:\([0-9]*\)/#\1#p' "$TMP/shop.out")"
URL="http://127.0.0.1:$PORT"

# 50 sessions, each shown once; the last page is the static file for nginx.
: > "$TMP/cookies"
for i in $(seq 1 50); do
  curl -s -c "$TMP/jar$i" -o "$TMP/www/index.html" "$URL/"
  curl -s -b "$TMP/jar$i" -c "$TMP/jar$i" -o /dev/null -d "_ev=shown&_w=1280&_h=800" "$URL/event"
  awk '$6=="vxshop"{print "vxshop=" $7}' "$TMP/jar$i" >> "$TMP/cookies"
done
curl -s -b "$TMP/jar1" -o "$TMP/www/index.html" "$URL/"
chmod 644 "$TMP/www/index.html"

lua() {  # $1 method, $2 body
  {
    echo "local cookies = {"
    sed 's/.*/  "&",/' "$TMP/cookies"
    echo "}"
    echo "local n = 0"
    echo "request = function()"
    echo "  n = n + 1"
    echo "  local h = { [\"Cookie\"] = cookies[(n % #cookies) + 1], [\"Content-Type\"] = \"application/x-www-form-urlencoded\" }"
    if [ "$1" = "GET" ]; then echo "  return wrk.format(\"GET\", \"/\", h)"; else echo "  return wrk.format(\"POST\", \"/event\", h, \"$2\")"; fi
    echo "end"
  } > "$TMP/$1.lua"
  echo "$TMP/$1.lua"
}

NGINX_PORT=$((PORT + 1))
cat > "$TMP/nginx.conf" <<CONF
worker_processes 4;
pid $TMP/nginx.pid;
error_log $TMP/logs/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $TMP/logs; proxy_temp_path $TMP/logs; fastcgi_temp_path $TMP/logs;
  uwsgi_temp_path $TMP/logs; scgi_temp_path $TMP/logs;
  server { listen 127.0.0.1:$NGINX_PORT; root $TMP/www; location / { default_type text/html; } }
}
CONF
taskset -c 0-3 nginx -c "$TMP/nginx.conf" -p "$TMP"

run() {  # $1 title, rest: wrk arguments
  local title="$1"; shift
  echo "== $title"
  taskset -c 4-7 wrk -t4 -c50 -d"${SECS}s" --latency "$@" | grep -E "Requests/sec|Latency|50%|90%|99%|Non-2xx"
}
run "ShopServer GET / (page)" -s "$(lua GET)" "$URL/"
run "ShopServer POST /event (shown)" -s "$(lua POST '_ev=shown&_w=1280&_h=800')" "$URL/event"
run "nginx static page" "http://127.0.0.1:$NGINX_PORT/index.html"
echo "page size: $(wc -c < "$TMP/www/index.html") bytes"
