#!/usr/bin/env bash
# Runs a scripted play with the services settings' remote address moved to a local server that takes
# the connection and never answers. An unroutable address does not hang everywhere: a build machine's
# proxy may answer it at once.
bin=$1; script=$2; config=$3; shift 3
dir=$(mktemp -d)
coproc SERVER { exec python3 -u -c '
import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(16)
print(s.getsockname()[1])
held = []
while True:
    held.append(s.accept()[0])
'; }
trap 'kill "$SERVER_PID" 2>/dev/null; rm -rf "$dir"' EXIT
read -r port <&"${SERVER[0]}"
[ -n "$port" ] || { echo "the silent server did not start"; exit 1; }
sed "s#\"remoteSettings\": \"[^\"]*\"#\"remoteSettings\": \"http://127.0.0.1:$port/remote-settings.json\"#" "$config" >"$dir/config.json"
grep -q "127.0.0.1:$port" "$dir/config.json" || { echo "$config has no remoteSettings address"; exit 1; }
"$(dirname "$0")/run-script.sh" "$bin" "$script" --config "$dir/config.json" "$@"
