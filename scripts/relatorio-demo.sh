#!/usr/bin/env bash
# The main job: the report server producing the customer register listing
# of the demo company. Builds, makes the demo store when it is missing, sets
# up a registry store of its own (reports folder, module folder, the demo's
# "today"), registers VEDROL and asks it for the report through the client,
# which starts the server.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
construcao="$raiz/build/run"
demo="$raiz/build/demo"
jobs=${JOBS:-$(nproc)}

cmake -S "$raiz" -B "$construcao" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAVESSOL_TESTS=OFF >/dev/null
cmake --build "$construcao" -j "$jobs" --target VEDROL vedrol-cliente gera_demo reg Mirdosa

mkdir -p "$demo/relatorios" "$demo/log" "$demo/temp" "$demo/unidades"
export TRAVESSOL_REGISTRO="$demo/registro.sqlite3"
export TRAVESSOL_DADOS="$demo/dados.sqlite3"
export TRAVESSOL_RAIZ="$demo/unidades"
export TRAVESSOL_LOG="$demo/log"
export TRAVESSOL_TEMP="$demo/temp"
export TRAVESSOL_SOCKETS="$demo/soquetes"
export TRAVESSOL_MODULOS="$construcao/platform/programs/mirdosa"

if [ ! -f "$TRAVESSOL_DADOS" ]; then
  "$construcao/platform/servers/gera_demo" --tamanho demo --saida "$TRAVESSOL_DADOS"
fi

reg="$construcao/platform/programs/reg/reg"
relatorios="${demo//\//\\}\\relatorios\\"
"$reg" add 'HKLM\SOFTWARE\Travessol' /v Relatorios /d "$relatorios" /f
# The demo lives on 30/11/2026 at noon, whatever the machine's date.
"$reg" add 'HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment' /v QV_DATETIME \
  /d "1;30/11/2026;12:00:00:0;$(date +%d/%m/%Y\;%H:%M:%S):0" /f

"$construcao/reportserver/server/VEDROL" -RegServer

arquivo=cadastro-clientes.txt
rm -f "$demo/relatorios/$arquivo" "$demo/relatorios/$arquivo.html"
"$construcao/platform/programs/vedrol-cliente/vedrol-cliente" \
  cCodigoRelatorio=22 cTipoRelatorio=0 \
  bsEmpresa=DEMO iUsuario=1 lNumeroSessao=1 \
  "bsRazaoSocial=Demonstração Comercial Ltda." bsArquivo="$arquivo" \
  iDataInicial=01/01/2026 iDataFinal=30/11/2026

echo
echo "Relatório: $demo/relatorios/$arquivo"
echo "Página:    $demo/relatorios/$arquivo.html"
