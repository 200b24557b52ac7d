#!/usr/bin/env bash
# The main job: the report server producing the customer register listing,
# the receivables movement, the bank balances, the treasury statements, the
# auxiliary journal and the taxes withheld of the demo company.
# Builds, makes the demo store when it is missing, sets up a registry store
# of its own (reports folder, module folder, the demo's "today", the layouts
# folder), registers VEDROL and asks it for the reports through the client,
# which starts the server.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
construcao="$raiz/build/run"
demo="$raiz/build/demo"
jobs=${JOBS:-$(nproc)}

cmake -S "$raiz" -B "$construcao" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAVESSOL_TESTS=OFF >/dev/null
cmake --build "$construcao" -j "$jobs" --target VEDROL vedrol-cliente gera_demo reg Mirdosa hospedeiro-dialogos

mkdir -p "$demo/relatorios" "$demo/log" "$demo/temp" "$demo/unidades"
export TRAVESSOL_REGISTRO="$demo/registro.sqlite3"
export TRAVESSOL_DADOS="$demo/dados.sqlite3"
export TRAVESSOL_RAIZ="$demo/unidades"
export TRAVESSOL_LOG="$demo/log"
export TRAVESSOL_TEMP="$demo/temp"
export TRAVESSOL_SOCKETS="$demo/soquetes"
export TRAVESSOL_MODULOS="$construcao/platform/programs/mirdosa"
export TRAVESSOL_LEIAUTES="$demo/leiautes"

# A store made by an older generator is made again.
gera_demo="$construcao/platform/servers/gera_demo"
if [ ! -f "$TRAVESSOL_DADOS" ] || [ "$gera_demo" -nt "$TRAVESSOL_DADOS" ]; then
  rm -f "$TRAVESSOL_DADOS" "$TRAVESSOL_DADOS-wal" "$TRAVESSOL_DADOS-shm"
  "$gera_demo" --tamanho demo --saida "$TRAVESSOL_DADOS"
fi

reg="$construcao/platform/programs/reg/reg"
relatorios="${demo//\//\\}\\relatorios\\"
"$reg" add 'HKLM\SOFTWARE\Travessol' /v Relatorios /d "$relatorios" /f
# The demo lives on 30/11/2026 at noon, whatever the machine's date.
"$reg" add 'HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment' /v QV_DATETIME \
  /d "1;30/11/2026;12:00:00:0;$(date +%d/%m/%Y\;%H:%M:%S):0" /f

"$construcao/reportserver/server/VEDROL" -RegServer

# The client starts the server for each request; the server says
# "Service started" when it comes up, which is said once here.
uma_vez_servico_iniciado() {
  if [ -n "${servico_iniciado:-}" ]; then grep -vx 'Service started' || true; else cat; fi
}

arquivo=cadastro-clientes.txt
rm -f "$demo/relatorios/$arquivo" "$demo/relatorios/$arquivo.html"
echo
echo "== Cadastro de clientes (relatório 22): arquivo e página =="
"$construcao/platform/programs/vedrol-cliente/vedrol-cliente" \
  cCodigoRelatorio=22 cTipoRelatorio=0 \
  bsEmpresa=DEMO iUsuario=1 lNumeroSessao=1 \
  "bsRazaoSocial=Demonstração Comercial Ltda." bsArquivo="$arquivo" \
  iDataInicial=01/01/2026 iDataFinal=30/11/2026 | uma_vez_servico_iniciado
servico_iniciado=1

# The movement of the demo's receivables issued in 2026, each settlement on
# a line of its own under its title, with the layout "MRE@demo" (payables
# have theirs, "MPA@demo").
mkdir -p "$TRAVESSOL_LEIAUTES"
# Layout files are CP1252 text; the demo's are kept as UTF-8 beside this script.
for leiaute in "$raiz"/scripts/leiautes/*.lay; do
  iconv -f UTF-8 -t CP1252 "$leiaute" >"$TRAVESSOL_LEIAUTES/$(basename "$leiaute")"
done
movimento=movimento-receber.txt
rm -f "$demo/relatorios/$movimento" "$demo/relatorios/$movimento.html"
echo
echo "== Movimentação a receber de 2026 (relatório 17): arquivo e página =="
"$construcao/platform/programs/vedrol-cliente/vedrol-cliente" \
  cCodigoRelatorio=17 cTipoRelatorio=1 cTipoData=E cDetalharBaixas=S \
  bsEmpresa=DEMO iUsuario=1 lNumeroSessao=1 bsModelo=demo \
  "bsRazaoSocial=Demonstração Comercial Ltda." bsArquivo="$movimento" \
  iDataInicial=01/01/2026 iDataFinal=31/12/2026 | uma_vez_servico_iniciado

# The demo's banks in November: each account's balances with its credit
# limit, then the statement balance of each bank with the entries it has
# not cleared yet.
for relatorio in "16 saldos-consolidados.txt Saldos consolidados de bancos" \
  "34 saldos-limites.txt Saldos e limites bancários"; do
  read -r codigo arquivo titulo <<<"$relatorio"
  rm -f "$demo/relatorios/$arquivo" "$demo/relatorios/$arquivo.html"
  echo
  echo "== $titulo de novembro de 2026 (relatório $codigo): arquivo e página =="
  "$construcao/platform/programs/vedrol-cliente/vedrol-cliente" \
    cCodigoRelatorio="$codigo" cTipoPeriodo=D \
    bsEmpresa=DEMO iUsuario=1 lNumeroSessao=1 \
    "bsRazaoSocial=Demonstração Comercial Ltda." bsArquivo="$arquivo" \
    iDataInicial=01/11/2026 iDataFinal=30/11/2026 | uma_vez_servico_iniciado
done

# The treasury statements of November by availability date (the layout
# "FSD@demo", effective entries only, what came before brought forward by
# that date); the cash bulletin of November with the banks' statement
# balances and what they have not cleared yet (the layout "BCX@demo"); the
# receivables' auxiliary journal of a week; the taxes withheld in 2025, per
# beneficiary. Options of a request are separated by commas.
for relatorio in "14 extrato-tesouraria.txt 01/11/2026 30/11/2026 cIncideCPMF=1,cTipoPeriodo=D,cPrevisao=N Extratos da tesouraria" \
  "13 boletim-caixa.txt 01/11/2026 30/11/2026 cTipoPeriodo=D,cIncideCPMF=1,cStatusEmitido=1 Boletim de caixa" \
  "1 diario-auxiliar.txt 02/11/2026 06/11/2026 cTipoRelatorio=0 Diário auxiliar a receber" \
  "2 retencoes.txt 01/01/2025 31/12/2025 cTipoRelatorio=2 Impostos retidos"; do
  read -r codigo arquivo inicio fim opcao titulo <<<"$relatorio"
  IFS=, read -ra opcoes <<<"$opcao"
  rm -f "$demo/relatorios/$arquivo" "$demo/relatorios/$arquivo.html"
  echo
  echo "== $titulo de $inicio a $fim (relatório $codigo): arquivo e página =="
  "$construcao/platform/programs/vedrol-cliente/vedrol-cliente" \
    cCodigoRelatorio="$codigo" "${opcoes[@]}" bsModelo=demo \
    bsEmpresa=DEMO iUsuario=1 lNumeroSessao=1 \
    "bsRazaoSocial=Demonstração Comercial Ltda." bsArquivo="$arquivo" \
    iDataInicial="$inicio" iDataFinal="$fim" | uma_vez_servico_iniciado
done

# The host program drives the library's dialogs over the demo with a
# scripted user (today the compensation dialog, settling receivables against
# payables) and writes their gallery: a picture after each step, the step in
# words under it.
galeria="$demo/dialogos"
# The viewer's pages of earlier prints of the dialog.
rm -f "$demo/relatorios"/ZRPR*.tmp "$demo/relatorios"/ZRPR*.tmp.html
echo
echo "== Diálogos conduzidos por um usuário roteirizado, com a galeria =="
"$construcao/platform/programs/hospedeiro-dialogos/hospedeiro-dialogos" "$galeria" DEMO
echo
echo "Galeria dos diálogos (abra no navegador): $galeria/index.html"
