#!/usr/bin/env python3
"""Benchmark of the reports of VEDROL through the real server and socket.

For each report: the time of a cold call (server freshly started; the OS
file cache is not dropped) and of a warm one (median of the calls to the
running server after one more that fills its caches), the time of one plain SQLite pass over the rows the
report reads in key order with the server's store settings plus the writing of as
many bytes as the report's line file the way the server writes it (median of a few
passes after one more), their ratio, the server's peak memory, its own memory apart
from the store it maps, what it keeps after the reply, and the SHA-256 of the
report-line file; then, through a server that logs its calls (TRAVESSOL_REGISTRO_CHAMADAS),
the server calls per distinct key (method and arguments) of one run. The
store is made once per size under build/bench/<size>/ by the demo generator
(fixed seed) and made again only when the generator is newer. With 100k and
1m both measured, the growth of each report's warm time is printed.

First, the time the demo generator takes to make the tiny store.
After each size's table, the time of eight different reports asked one
after another and all at once of one server.

Every call starts the request client: its start, the activation of the
server and one call are measured apart (a request no report answers, sent
to the same server right before each warm call, so both see the same load)
and taken from the warm time before it is set against the floor, whose pass
likewise starts on a store already open. A report that answers within
RAPIDO seconds is called more times, since its difference to the start is
small against the machine's noise.
"""
import argparse
import collections
import copy
import glob
import hashlib
import json
import os
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import dialogos
import pagina

# The floor reads as the server does: in key order (a title's settlements
# right after it), never through a person's titles scattered over the file.
ORDEM_TITULO = " ORDER BY titulo.mesano, titulo.numero"

# The register listing reads every customer/supplier of the company, their
# titles with settlements, the third-party cheques and their entries.
PASSAGEM_CADASTRO = [
    "SELECT codigo, pessoa, endereco, textos FROM cfrt WHERE empresa = :empresa",
    "SELECT titulo.mesano, titulo.numero, titulo.imagem, baixa.imagem FROM titulo"
    " LEFT JOIN baixa ON baixa.empresa = titulo.empresa AND baixa.mesano = titulo.mesano"
    " AND baixa.numero = titulo.numero WHERE titulo.empresa = :empresa"
    " AND titulo.pessoa IN (SELECT codigo FROM cfrt WHERE empresa = :empresa)" + ORDEM_TITULO,
    "SELECT imagem FROM cheque_terceiro WHERE empresa = :empresa",
    "SELECT mesano, numero, imagem FROM lancamento WHERE empresa = :empresa"
    " AND pessoa IN (SELECT codigo FROM cfrt WHERE empresa = :empresa) ORDER BY mesano, numero",
]

# The travel reports read the advances of 2026 (01/01/2026 is 65016,
# 31/12/2026 is 65380 as compact dates), their entries with their
# classification and their refuelling. (A longer period selects more
# advances than the advance query's 16-bit count holds at 1m.)
PERIODO_VIAGENS = "a.empresa = :empresa AND a.data BETWEEN 65016 AND 65380"
PASSAGEM_VIAGENS = [
    f"SELECT a.chave, a.imagem FROM adiantamento_viagem a WHERE {PERIODO_VIAGENS}",
    "SELECT l.imagem, l.complemento, c.texto FROM adiantamento_viagem a JOIN lancamento_viagem v"
    " ON v.empresa = a.empresa AND v.chave = a.chave JOIN lancamento l"
    " ON l.empresa = v.empresa AND l.mesano = v.mesano AND l.numero = v.numero"
    " LEFT JOIN contas c ON c.empresa = l.empresa AND c.origem = 1 AND c.mesano = l.mesano"
    f" AND c.numero = l.numero WHERE {PERIODO_VIAGENS}",
    "SELECT b.imagem FROM adiantamento_viagem a JOIN abastecimento b ON b.empresa = a.empresa AND b.chave = a.chave"
    f" WHERE {PERIODO_VIAGENS}",
]

# The chart of accounts, read whole (a few thousand entries).
PLANO_DE_CONTAS = "SELECT imagem FROM conta WHERE empresa = :empresa"

# The general position reads the receivables with their settlements and
# the chart-of-accounts entry of each customer.
PASSAGEM_POSICAO = [
    "SELECT titulo.imagem, baixa.imagem FROM titulo LEFT JOIN baixa ON baixa.empresa = titulo.empresa"
    " AND baixa.mesano = titulo.mesano AND baixa.numero = titulo.numero"
    " WHERE titulo.empresa = :empresa AND titulo.tipo = 82" + ORDEM_TITULO,
    PLANO_DE_CONTAS,
]

# The customer ranking reads the receivables and the register entry of
# each customer; by receipts also each title's settlements.
PASSAGEM_RANKING = [
    "SELECT imagem FROM titulo WHERE empresa = :empresa AND tipo = 82 ORDER BY mesano, numero",
    "SELECT codigo, principal, endereco FROM cfrt WHERE empresa = :empresa",
]
PASSAGEM_RANKING_RECEBIMENTOS = [
    "SELECT titulo.imagem, baixa.imagem FROM titulo LEFT JOIN baixa ON baixa.empresa = titulo.empresa"
    " AND baixa.mesano = titulo.mesano AND baixa.numero = titulo.numero"
    " WHERE titulo.empresa = :empresa AND titulo.tipo = 82" + ORDEM_TITULO,
    "SELECT codigo, principal, endereco FROM cfrt WHERE empresa = :empresa",
]

# The statement of settled invoices reads one customer's receivables with
# their settlements.
CLIENTE_DECLARACAO = 1032
PASSAGEM_DECLARACAO = [
    "SELECT titulo.imagem, baixa.imagem FROM titulo LEFT JOIN baixa ON baixa.empresa = titulo.empresa"
    " AND baixa.mesano = titulo.mesano AND baixa.numero = titulo.numero"
    f" WHERE titulo.empresa = :empresa AND titulo.pessoa = {CLIENTE_DECLARACAO} AND titulo.tipo = 82",
]

# The commission reports read the receivables issued up to the period's end
# with their settlements and commission entries, and the commercial
# invoice behind each title that has one.
PASSAGEM_COMISSOES = [
    "SELECT titulo.imagem, baixa.imagem FROM titulo LEFT JOIN baixa ON baixa.empresa = titulo.empresa"
    " AND baixa.mesano = titulo.mesano AND baixa.numero = titulo.numero"
    " WHERE titulo.empresa = :empresa AND titulo.tipo = 82" + ORDEM_TITULO,
    "SELECT imagem FROM comissao WHERE empresa = :empresa",
    "SELECT imagem, codigos FROM documento_comercial WHERE empresa = :empresa",
]

# The movement report reads the receivables issued in 2026 (month/year
# numbers 2137 to 2148) with their complements, settlements, classification,
# commissions and occurrences, the register entries of their customers, the
# chart of accounts (the customers' accounts and names, the classification's
# accounts), the commercial documents behind them, and the receipt of each
# settlement (by a number kept inside the settlement's record).
TITULOS_MOVIMENTO = "titulo.empresa = :empresa AND titulo.tipo = 82 AND titulo.mesano BETWEEN 2137 AND 2148"


# With the demo's layout (scripts/leiautes/MRE@demo.lay: title, customer,
# classification, settlements) it reads the titles with their settlements
# and classification, and the chart of accounts, where the parties' names
# are.
PASSAGEM_MOVIMENTO_DEMO = [
    "SELECT titulo.imagem, baixa.imagem, contas.texto FROM titulo LEFT JOIN baixa"
    " ON baixa.empresa = titulo.empresa AND baixa.mesano = titulo.mesano AND baixa.numero = titulo.numero"
    " LEFT JOIN contas ON contas.empresa = titulo.empresa AND contas.origem = 4"
    f" AND contas.mesano = titulo.mesano AND contas.numero = titulo.numero WHERE {TITULOS_MOVIMENTO}",
    PLANO_DE_CONTAS,
]


def passagem_por_titulo(tabela):
    return (f"SELECT {tabela}.imagem FROM titulo JOIN {tabela} ON {tabela}.empresa = titulo.empresa"
            f" AND {tabela}.mesano = titulo.mesano AND {tabela}.numero = titulo.numero WHERE {TITULOS_MOVIMENTO}")


class ComRecibos:
    """A floor query whose rows carry a settlement's record in column
    `coluna`, followed by a read of the receipts those settlements name (the
    32-bit number at byte 30; 0: none), each once, in key order."""

    DESLOCAMENTO_RECIBO = 30
    RECIBOS = ("SELECT imagem, textos FROM recibo WHERE empresa = :empresa"
               " AND numero IN (SELECT value FROM json_each(:recibos)) ORDER BY numero")

    def __init__(self, consulta, coluna):
        self.consulta = consulta
        self.coluna = coluna

    def le(self, conexao, parametros):
        recibos = set()
        linhas = 0
        for linha in conexao.execute(self.consulta, parametros):
            linhas += 1
            baixa = linha[self.coluna]
            if baixa is not None and len(baixa) >= self.DESLOCAMENTO_RECIBO + 4:
                recibos.add(int.from_bytes(baixa[self.DESLOCAMENTO_RECIBO:self.DESLOCAMENTO_RECIBO + 4], "little",
                                           signed=True))
        recibos.discard(0)
        lista = json.dumps(sorted(recibos))
        return linhas + sum(1 for _ in conexao.execute(self.RECIBOS, dict(parametros, recibos=lista)))


PASSAGEM_MOVIMENTO = [
    ComRecibos(
        "SELECT titulo.imagem, titulo.complemento, baixa.imagem, contas.texto FROM titulo LEFT JOIN baixa"
        " ON baixa.empresa = titulo.empresa AND baixa.mesano = titulo.mesano AND baixa.numero = titulo.numero"
        " LEFT JOIN contas ON contas.empresa = titulo.empresa AND contas.origem = 4"
        f" AND contas.mesano = titulo.mesano AND contas.numero = titulo.numero WHERE {TITULOS_MOVIMENTO}",
        coluna=2),
    passagem_por_titulo("comissao"),
    passagem_por_titulo("ocorrencia"),
    passagem_por_titulo("assinatura"),
    "SELECT principal, empresa_dados, pessoa, endereco, textos, registro23 FROM cfrt WHERE empresa = :empresa"
    f" AND codigo IN (SELECT pessoa FROM titulo WHERE {TITULOS_MOVIMENTO})",
    PLANO_DE_CONTAS,
    "SELECT imagem, itens, codigos FROM documento_comercial WHERE empresa = :empresa",
]

# The settlements report reads the titles of one kind with their
# settlements (the settlement dates are tested after the read).
def passagem_baixas(tipo):
    return [
        "SELECT titulo.imagem, baixa.imagem FROM titulo LEFT JOIN baixa ON baixa.empresa = titulo.empresa"
        " AND baixa.mesano = titulo.mesano AND baixa.numero = titulo.numero"
        f" WHERE titulo.empresa = :empresa AND titulo.tipo = {ord(tipo)}" + ORDEM_TITULO,
    ]


class ComBaixasDasLinhas:
    """A floor query whose rows carry an advance's settlement line in column
    `coluna`, followed by a read of the settlements those lines name (the
    month/year at byte 24, the settlement's number at byte 20), each once, in
    key order."""

    BAIXAS = ("SELECT b.imagem, b.textos FROM json_each(:baixas) j CROSS JOIN baixa b ON b.empresa = :empresa"
              " AND b.mesano = json_extract(j.value, '$[0]') AND b.numero_baixa = json_extract(j.value, '$[1]')")

    def __init__(self, consulta, coluna):
        self.consulta = consulta
        self.coluna = coluna

    def le(self, conexao, parametros):
        baixas = set()
        linhas = 0
        for linha in conexao.execute(self.consulta, parametros):
            linhas += 1
            imagem = linha[self.coluna]
            if imagem is not None and len(imagem) >= 26:
                baixas.add((int.from_bytes(imagem[24:26], "little"), int.from_bytes(imagem[20:24], "little", signed=True)))
        lista = json.dumps(sorted(baixas))
        return linhas + sum(1 for _ in conexao.execute(self.BAIXAS, dict(parametros, baixas=lista)))


# The advances report reads the advance entries of one kind with their
# settlement lines and the settlements the lines name (the titles of those
# settlements are read by key and are not in this pass).
def passagem_adiantamentos(transacao):
    return [
        ComBaixasDasLinhas(
            "SELECT lancamento.imagem, baixa_adiantamento.imagem FROM lancamento LEFT JOIN baixa_adiantamento"
            " ON baixa_adiantamento.empresa = lancamento.empresa AND baixa_adiantamento.mesano = lancamento.mesano"
            " AND baixa_adiantamento.numero = lancamento.numero"
            f" WHERE lancamento.empresa = :empresa AND lancamento.transacao = {transacao}"
            " ORDER BY lancamento.mesano, lancamento.numero",
            coluna=1),
    ]


# The substitutions and compensations reports read the titles issued in
# 2026 (01/01/2026 is 65016, 30/11/2026 is 65349 as compact dates), the
# occurrences of the operation's kind and each operation's titles or
# settlements with their titles.
PASSAGEM_SUBSTITUICOES = [
    "SELECT imagem FROM titulo WHERE empresa = :empresa AND emissao BETWEEN 65016 AND 65349 ORDER BY mesano, numero",
    "SELECT imagem FROM ocorrencia WHERE empresa = :empresa AND tipo = 2",
    "SELECT t.imagem FROM operacao_item o CROSS JOIN titulo t ON t.empresa = o.empresa AND t.mesano = o.mesano"
    " AND t.numero = o.chave WHERE o.empresa = :empresa AND o.tipo = 2",
]
PASSAGEM_COMPENSACOES = [
    "SELECT imagem FROM titulo WHERE empresa = :empresa AND emissao BETWEEN 65016 AND 65349 ORDER BY mesano, numero",
    "SELECT imagem FROM ocorrencia WHERE empresa = :empresa AND tipo = 6",
    "SELECT b.imagem, t.imagem FROM operacao_item o CROSS JOIN baixa b ON b.empresa = o.empresa"
    " AND b.mesano = o.mesano AND b.numero_baixa = o.chave CROSS JOIN titulo t ON t.empresa = b.empresa"
    " AND t.mesano = b.mesano AND t.numero = b.numero WHERE o.empresa = :empresa AND o.tipo = 6",
]

# The customer credits report reads one customer's credits with their uses,
# its titles with their settlements and the cheques received.
CLIENTE_CREDITOS = 1032
PASSAGEM_CREDITOS = [
    "SELECT c.imagem, u.imagem FROM credito c LEFT JOIN uso_credito u ON u.empresa = c.empresa AND u.chave = c.chave"
    f" WHERE c.empresa = :empresa AND c.pessoa = {CLIENTE_CREDITOS}",
    "SELECT titulo.imagem, titulo.complemento, baixa.imagem FROM titulo LEFT JOIN baixa"
    " ON baixa.empresa = titulo.empresa AND baixa.mesano = titulo.mesano AND baixa.numero = titulo.numero"
    f" WHERE titulo.empresa = :empresa AND titulo.pessoa = {CLIENTE_CREDITOS}",
    "SELECT imagem FROM cheque_terceiro WHERE empresa = :empresa",
]

# The bank balances read every entry up to the period's end (what lies
# before it is brought forward), the bank accounts and the plan's accounts;
# the balances and limits read every entry, since the store keeps no
# availability date apart to find November's (01/11/2026 is 65320) by, the
# complements of the period's entries for their histories, the bank
# accounts and each one's last statement balance.
PASSAGEM_SALDOS = [
    "SELECT imagem FROM lancamento WHERE empresa = :empresa AND +data <= 65349 ORDER BY mesano, numero",
    "SELECT imagem, filiais FROM conta_bancaria WHERE empresa = :empresa",
    PLANO_DE_CONTAS,
]
PASSAGEM_LIMITES = [
    "SELECT imagem FROM lancamento WHERE empresa = :empresa ORDER BY mesano, numero",
    "SELECT complemento FROM lancamento WHERE empresa = :empresa AND data BETWEEN 65320 AND 65349"
    " ORDER BY mesano, numero",
    "SELECT imagem, filiais FROM conta_bancaria WHERE empresa = :empresa",
    "SELECT conta, max(data), saldo FROM saldo_extrato WHERE empresa = :empresa AND data <= 65349 GROUP BY conta",
]

# The auxiliary journal of receivables reads every receivable issued up to
# the period's end (what lies before November is brought forward) with its
# settlements, and the advances received up to that day.
PASSAGEM_DIARIO = [
    "SELECT titulo.imagem, titulo.complemento, baixa.imagem FROM titulo LEFT JOIN baixa"
    " ON baixa.empresa = titulo.empresa AND baixa.mesano = titulo.mesano AND baixa.numero = titulo.numero"
    " WHERE titulo.empresa = :empresa AND titulo.tipo = 82 AND titulo.emissao <= 65349"
    " ORDER BY titulo.mesano, titulo.numero",
    "SELECT imagem FROM lancamento WHERE empresa = :empresa AND transacao = 4 AND data <= 65349",
]

# The statement of taxes withheld reads the payables of 2026 in key order
# with their settlements and invoice lines, and the year's entries.
PASSAGEM_RETENCOES = [
    "SELECT imagem FROM titulo WHERE empresa = :empresa AND tipo = 80 AND emissao <= 65349 ORDER BY mesano, numero",
    "SELECT imagem FROM baixa WHERE empresa = :empresa ORDER BY mesano, numero, ordem",
    "SELECT imagem FROM valor WHERE empresa = :empresa AND dono = 2 ORDER BY mesano, numero, ordem",
    "SELECT imagem FROM lancamento WHERE empresa = :empresa AND data BETWEEN 65016 AND 65349",
]

def passagem_fluxo(desde, ate, classifica):
    """The cash flow reads the entries available up to the span's end (the
    treasury's selection by availability has an open start) with their
    classification texts (an advance with its settlement lines and the
    settlements they name, whose dates tell which are in the span), the titles
    due in the span and their settlements, with their texts when it
    `classifica`, in key order."""
    lancamentos = f"l.empresa = :empresa AND l.data BETWEEN 0 AND {ate}"
    titulos = f"t.empresa = :empresa AND t.vencimento BETWEEN {desde} AND {ate}"
    contas = (lambda origens, mesano, numero: f", c.texto FROM {{}} LEFT JOIN contas c ON c.empresa = {mesano[0]}.empresa"
              f" AND c.origem IN {origens} AND c.mesano = {mesano} AND c.numero = {numero}")
    titulo = (contas("(2, 4)", "t.mesano", "t.numero") if classifica else " FROM {}").format("titulo t")
    baixa = (contas("(3, 5)", "b.mesano", "b.numero_baixa") if classifica else " FROM {}").format(
        "baixa b JOIN titulo t ON t.empresa = b.empresa AND t.mesano = b.mesano AND t.numero = b.numero")
    return [
        f"SELECT l.imagem, c.texto FROM lancamento l LEFT JOIN contas c ON c.empresa = l.empresa AND c.origem = 1"
        f" AND c.mesano = l.mesano AND c.numero = l.numero WHERE {lancamentos} ORDER BY l.mesano, l.numero",
        f"SELECT t.imagem{titulo} WHERE {titulos} ORDER BY t.mesano, t.numero",
        f"SELECT b.imagem{baixa} WHERE {titulos} ORDER BY b.mesano, b.numero, b.ordem",
        ComBaixasDasLinhas(
            "SELECT a.imagem FROM lancamento l JOIN baixa_adiantamento a ON a.empresa = l.empresa"
            f" AND a.mesano = l.mesano AND a.numero = l.numero WHERE {lancamentos} AND l.transacao IN (4, 5, 22)"
            " ORDER BY l.mesano, l.numero, a.ordem",
            coluna=0),
    ]


# The cash flow by day from 02/11/2026 (65321, titles from two days before)
# to the end of the compact dates (65380).
PASSAGEM_FLUXO = passagem_fluxo(65319, 65380, True)

# The cash flow by customer/supplier with its built-in layout (two days and
# the column of what came before) from 02/11/2026 reads every entry
# available and every title due up to 03/11/2026 (65322), classifying only
# the entries.
PASSAGEM_FLUXO_PESSOAS = passagem_fluxo(0, 65322, False)

RELATORIOS = [
    # (name, code, output file, extra fields, floor queries)
    ("Cadastro CFRT", 22, "cadastro-clientes.txt",
     ["iDataInicial=01/01/2026", "iDataFinal=30/11/2026"], PASSAGEM_CADASTRO),
    ("Substituicoes", 26, "substituicoes.txt",
     ["iDataInicial=01/01/2026", "iDataFinal=30/11/2026"], PASSAGEM_SUBSTITUICOES),
    ("Compensacoes", 28, "compensacoes.txt",
     ["iDataInicial=01/01/2026", "iDataFinal=30/11/2026"], PASSAGEM_COMPENSACOES),
    ("Creditos cliente", 35, "creditos-cliente.txt",
     ["iDataInicial=01/01/2026", "iDataFinal=30/11/2026", f"iPonteiroCFRT={CLIENTE_CREDITOS}"], PASSAGEM_CREDITOS),
    ("Posicao geral", 6, "posicao-geral.txt",
     ["cReceberPagar=R", "iDataInicial=30/11/2026", "iOrdenacao=10", "cTotalizar=1", "cCorrigirValores=1"],
     PASSAGEM_POSICAO),
    ("Posicao horiz.", 6, "posicao-horizontal.txt",
     ["cReceberPagar=R", "iDataInicial=30/11/2026", "iPonteiroCarteira=1"], PASSAGEM_POSICAO),
    ("Adiantamentos de Viagem", 30, "adiantamentos-viagem.txt",
     ["iDataInicial=01/01/2026", "iDataFinal=31/12/2026"], PASSAGEM_VIAGENS),
    ("Gastos de Viagem", 23, "gastos-viagem.txt",
     ["iDataInicial=01/01/2026", "iDataFinal=31/12/2026", "cDetalharBaixas=1"], PASSAGEM_VIAGENS),
    ("Ranking", 20, "ranking-clientes.txt",
     ["iDataInicial=01/01/2021", "iDataFinal=31/12/2026", "cTipoPeriodo=E", "iOrdenacao=20"], PASSAGEM_RANKING),
    ("Ranking receb.", 20, "ranking-recebimentos.txt",
     ["iDataInicial=01/01/2021", "iDataFinal=31/12/2026", "cTipoData=2", "iOrdenacao=20"],
     PASSAGEM_RANKING_RECEBIMENTOS),
    ("Baixas receber", 8, "baixas-receber.txt",
     ["cTipoRelatorio=1", "cTipoData=B", "iDataInicial=01/01/2026", "iDataFinal=30/11/2026"], passagem_baixas("R")),
    ("Baixas pagar", 8, "baixas-pagar.txt",
     ["cTipoRelatorio=2", "cTipoData=B", "iDataInicial=01/01/2026", "iDataFinal=30/11/2026"], passagem_baixas("P")),
    ("Adiantamentos simpl.", 4, "adiantamentos-simplificado.txt",
     ["cStatusCFRT=R", "iDataInicial=01/01/2026", "iDataFinal=30/11/2026", "cIncluirVerso=1"],
     passagem_adiantamentos(22)),
    # One representative of the demo; the report numbers its file after the
    # request's name (comissao.tmp gives comissao0.tmp).
    ("Comissao repr.", 5, "comissao0.tmp",
     ["bsArquivo=comissao.tmp", "bsContas=60001\n", "iTamanhoLivro=1", "iDataInicial=01/01/2026",
      "iDataFinal=30/11/2026"], PASSAGEM_COMISSOES),
    ("Comissoes NF/baixa", 21, "comissoes-nota-baixa.txt",
     ["iDataInicial=01/01/2026", "iDataFinal=30/11/2026", "iPonteiroHistorico=2"], PASSAGEM_COMISSOES),
    ("Movimentacao receber", 17, "movimento-receber.txt",
     ["cTipoRelatorio=1", "cTipoData=E", "cDetalharBaixas=S", "iDataInicial=01/01/2026", "iDataFinal=31/12/2026"],
     PASSAGEM_MOVIMENTO),
    # The same with a layout a user chose (every field above: the built-in layout).
    ("Movimentacao leiaute", 17, "movimento-receber-leiaute.txt",
     ["cTipoRelatorio=1", "cTipoData=E", "cDetalharBaixas=S", "iDataInicial=01/01/2026", "iDataFinal=31/12/2026",
      "bsModelo=demo"], PASSAGEM_MOVIMENTO_DEMO),
    ("Declaracao quit.", 33, "declaracao-quitacao.txt",
     ["iDataInicial=01/01/2021", "iDataFinal=31/12/2026", f"iPonteiroCFRT={CLIENTE_DECLARACAO}"],
     PASSAGEM_DECLARACAO),
    ("Saldos bancarios", 16, "saldos-consolidados.txt",
     ["iDataInicial=01/11/2026", "iDataFinal=30/11/2026", "cTipoPeriodo=D"], PASSAGEM_SALDOS),
    ("Saldos e limites", 34, "saldos-limites.txt",
     ["iDataInicial=01/11/2026", "iDataFinal=30/11/2026"], PASSAGEM_LIMITES),
    ("Diario auxiliar", 1, "diario-auxiliar.txt",
     ["cTipoRelatorio=1", "iDataInicial=01/11/2026", "iDataFinal=30/11/2026"], PASSAGEM_DIARIO),
    ("Retencoes", 2, "retencoes.txt",
     ["cTipoRelatorio=2", "iDataInicial=01/01/2026", "iDataFinal=30/11/2026"], PASSAGEM_RETENCOES),
    ("Boletim de caixa", 13, "boletim-caixa.txt",
     ["iDataInicial=01/11/2026", "iDataFinal=30/11/2026", "cTipoPeriodo=D", "cIncideCPMF=1"], PASSAGEM_SALDOS),
    ("Extrato tesouraria", 14, "extrato-tesouraria.txt",
     ["iDataInicial=01/11/2026", "iDataFinal=30/11/2026", "cTipoPeriodo=D", "cIncideCPMF=1"], PASSAGEM_SALDOS),
    ("Fluxo classif.", 10, "fluxo-classificacao.txt",
     ["iDataInicial=02/11/2026", "cTipoPeriodo=1", "iPonteiroHistorico=2"], PASSAGEM_FLUXO),
    ("Movimentacao tesouraria", 18, "movimentacao-tesouraria.txt",
     ["iDataInicial=01/11/2026", "iDataFinal=30/11/2026", "cTipoPeriodo=D"], PASSAGEM_SALDOS),
    ("Fluxo pessoas", 11, "fluxo-pessoas.txt",
     ["iDataInicial=02/11/2026", "cTipoPeriodo=1", "iPonteiroHistorico=2"], PASSAGEM_FLUXO_PESSOAS),
]

EMPRESA = "DEMO"  # stored as a blob

VEZES_FRIO = 3  # cold calls of a report, each right after a start of its own; their median counts
VEZES_QUENTE = 3  # warm calls of a report; their median counts
VEZES_QUENTE_RAPIDO = 11  # the same, for a report that answers within RAPIDO s
RAPIDO = 0.2
VEZES_PASSAGEM = 5  # floor passes after one more; their median counts
CODIGO_SEM_RELATORIO = 0  # a code no report answers


def apaga_lojas(*caminhos):
    """Removes each store and its -wal and -shm files."""
    for caminho in caminhos:
        for resto in ("", "-wal", "-shm"):
            if os.path.exists(caminho + resto):
                os.remove(caminho + resto)


class Ambiente:
    def __init__(self, raiz, construcao, tamanho, trabalho=None, mantem_loja=False):
        self.construcao = construcao
        loja = os.path.join(raiz, "build", "bench", tamanho)
        # The run's own folder (sockets, settings, reports) may be apart from
        # the store's, so two runs can share one store.
        self.pasta = trabalho or loja
        self.tamanho = tamanho
        self.mantem_loja = mantem_loja
        for sub in ("relatorios", "log", "temp", "unidades", "leiautes"):
            os.makedirs(os.path.join(self.pasta, sub), exist_ok=True)
        # The demo's layouts, which the server reads as CP1252.
        for leiaute in glob.glob(os.path.join(raiz, "scripts", "leiautes", "*.lay")):
            with open(leiaute, encoding="utf-8") as origem:
                texto = origem.read()
            with open(os.path.join(self.pasta, "leiautes", os.path.basename(leiaute)), "w", encoding="cp1252") as destino:
                destino.write(texto)
        os.makedirs(loja, exist_ok=True)
        self.dados = os.path.join(loja, "dados.sqlite3")
        self.env = dict(os.environ)
        self.env.update({
            "TRAVESSOL_REGISTRO": os.path.join(self.pasta, "registro.sqlite3"),
            "TRAVESSOL_DADOS": self.dados,
            "TRAVESSOL_RAIZ": os.path.join(self.pasta, "unidades"),
            "TRAVESSOL_LOG": os.path.join(self.pasta, "log"),
            "TRAVESSOL_TEMP": os.path.join(self.pasta, "temp"),
            "TRAVESSOL_SOCKETS": os.path.join(self.pasta, "soquetes"),
            "TRAVESSOL_MODULOS": os.path.join(construcao, "platform/programs/mirdosa"),
            "TRAVESSOL_LEIAUTES": os.path.join(self.pasta, "leiautes"),
        })
        self.env.pop("NOTIFY_SOCKET", None)
        self.env.pop("TRAVESSOL_SERVICO", None)
        self.vedrol = os.path.join(construcao, "reportserver/server/VEDROL")
        self.cliente = os.path.join(construcao, "platform/programs/vedrol-cliente/vedrol-cliente")

    def executa(self, *args, env=None, limite=None):
        # A blocking wait: subprocess's own timeout polls the child up to
        # every 50 ms, which a timed call would count. A timer stops it instead.
        processo = subprocess.Popen(args, env=env or self.env, stdout=subprocess.DEVNULL)
        parado = threading.Event()

        def para():
            parado.set()
            processo.kill()

        relogio = threading.Timer(limite, para) if limite else None
        if relogio:
            relogio.start()
        try:
            processo.wait()
        finally:
            if relogio:
                relogio.cancel()
        if parado.is_set():
            raise subprocess.TimeoutExpired(args, limite)
        if processo.returncode != 0:
            raise subprocess.CalledProcessError(processo.returncode, args)

    def garante_loja(self):
        gera = os.path.join(self.construcao, "platform/servers/gera_demo")
        if os.path.exists(self.dados) and (self.mantem_loja or os.path.getmtime(self.dados) >= os.path.getmtime(gera)):
            return
        # Made beside and renamed when whole: a stopped run leaves no half store.
        nova = self.dados + ".nova"
        apaga_lojas(self.dados, nova)
        print(f"gerando a loja '{self.tamanho}' em {self.dados} ...", file=sys.stderr)
        inicio = time.perf_counter()
        self.executa(gera, "--tamanho", self.tamanho, "--saida", nova)
        os.replace(nova, self.dados)
        print(f"loja '{self.tamanho}' gerada em {time.perf_counter() - inicio:.0f} s", file=sys.stderr)

    def le_loja_inteira(self):
        """Reads the store file through once: the cold calls then measure the
        server's own warm-up, not the disk."""
        with open(self.dados, "rb", buffering=0) as arquivo:
            while arquivo.read(8 << 20):
                pass

    def registra(self):
        reg = os.path.join(self.construcao, "platform/programs/reg/reg")
        relatorios = os.path.join(self.pasta, "relatorios").replace("/", "\\") + "\\"
        self.executa(reg, "add", r"HKLM\SOFTWARE\Travessol", "/v", "Relatorios", "/d", relatorios, "/f")
        agora = time.strftime("%d/%m/%Y;%H:%M:%S")
        self.executa(reg, "add", r"HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment",
                     "/v", "QV_DATETIME", "/d", f"1;30/11/2026;12:00:00:0;{agora}:0", "/f")
        # As a service the server stays up between calls, so the second one is warm.
        self.executa(self.vedrol, "-Service")


def sha256(caminho):
    with open(caminho, "rb") as arquivo:
        return hashlib.sha256(arquivo.read()).hexdigest()


def cpu_s(pid):
    """The user and system time a process has used so far, in seconds, and
    its minor page faults (memory it touched for the first time)."""
    with open(f"/proc/{pid}/stat") as estado:
        campos = estado.read().rsplit(")", 1)[1].split()
    return (int(campos[11]) + int(campos[12])) / os.sysconf("SC_CLK_TCK"), int(campos[7])


def memoria_kb(pid):
    """The process's figures of /proc/<pid>/status, in KiB: VmHWM (peak of
    all it held), RssAnon (its own memory), RssFile and RssShmem (pages of
    files it maps: the store)."""
    figuras = {}
    with open(f"/proc/{pid}/status") as status:
        for linha in status:
            nome, _, valor = linha.partition(":")
            if nome in ("VmHWM", "RssAnon", "RssFile", "RssShmem"):
                figuras[nome] = int(valor.split()[0])
    return figuras


class Amostrador:
    """The largest own memory and mapped store of a process while calls run,
    read every INTERVALO seconds on a thread of its own (used only around
    untimed calls)."""

    INTERVALO = 0.01

    def __init__(self, pid):
        self.pid = pid
        self.propria_kb = self.mapeada_kb = 0
        self._para = threading.Event()
        self._linha = None

    def _amostra(self):
        figuras = memoria_kb(self.pid)
        self.propria_kb = max(self.propria_kb, figuras.get("RssAnon", 0))
        self.mapeada_kb = max(self.mapeada_kb, figuras.get("RssFile", 0) + figuras.get("RssShmem", 0))

    def _corre(self):
        while not self._para.wait(self.INTERVALO):
            self._amostra()

    def __enter__(self):
        self._para.clear()
        self._linha = threading.Thread(target=self._corre, daemon=True)
        self._linha.start()
        return self

    def __exit__(self, *_):
        self._para.set()
        self._linha.join()
        self._amostra()


# How long after a reply the memory it kept is read.
ESPERA_APOS_RESPOSTA = 0.5


def espera_socket(pasta, processo, limite=30.0):
    fim = time.monotonic() + limite
    while time.monotonic() < fim:
        if processo.poll() is not None:
            raise RuntimeError(f"VEDROL ended at start (status {processo.returncode})")
        if glob.glob(os.path.join(pasta, "*.sock")):
            return
        time.sleep(0.02)
    raise RuntimeError("VEDROL did not open its socket")


# The server's settings of a store it reads (its page cache, in KiB, and
# the map of the file).
AJUSTES_DO_SERVIDOR = ["PRAGMA cache_size = -16384", "PRAGMA mmap_size = 2147418112"]

# The server writes a report's file in pieces of this size.
PEDACO_GRAVACAO = 256 * 1024


def le_consulta(conexao, consulta):
    parametros = {"empresa": EMPRESA.encode()}
    if isinstance(consulta, (ComRecibos, ComBaixasDasLinhas)):
        return consulta.le(conexao, parametros)
    return sum(1 for _ in conexao.execute(consulta, parametros))


def grava_como_servidor(pasta, tamanho):
    """Writes `tamanho` bytes as the server writes a report's file: into a
    new temporary file of the folder, piece by piece, made durable, then
    renamed over the file's name."""
    provisorio = os.path.join(pasta, ".piso.tmp")
    final = os.path.join(pasta, "piso.txt")
    pedaco = memoryview(b"x" * PEDACO_GRAVACAO)
    descritor = os.open(provisorio, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_CLOEXEC, 0o644)
    try:
        restam = tamanho
        while restam > 0:
            restam -= os.write(descritor, pedaco[:min(restam, PEDACO_GRAVACAO)])
        os.fdatasync(descritor)
    finally:
        os.close(descritor)
    os.replace(provisorio, final)
    return final


def passagem_sqlite(dados, consultas, pasta, tamanho):
    """One floor: the rows read in key order with the server's settings,
    then `tamanho` bytes written into `pasta` as the server writes its file."""
    conexao = sqlite3.connect(f"file:{dados}?mode=ro", uri=True)
    try:
        for ajuste in AJUSTES_DO_SERVIDOR:
            conexao.execute(ajuste)
        inicio = time.perf_counter()
        linhas = sum(le_consulta(conexao, consulta) for consulta in consultas)
        escrito = grava_como_servidor(pasta, tamanho)
        tempo = time.perf_counter() - inicio
        os.remove(escrito)
        return tempo, linhas
    finally:
        conexao.close()


def piso_sqlite(dados, consultas, pasta, tamanho):
    """The median of a few passes after one more, as the warm calls are
    timed after one more, and the rows of one."""
    passagem_sqlite(dados, consultas, pasta, tamanho)
    passagens = [passagem_sqlite(dados, consultas, pasta, tamanho) for _ in range(VEZES_PASSAGEM)]
    return statistics.median(tempo for tempo, _ in passagens), passagens[0][1]


def inicia_servidor(amb, env, pronto=True):
    """The server started; with `pronto`, once it answered a request that
    makes no report (it listens before its warm-up, and answers after it)."""
    # The socket folder is the bench's own: a socket left by a stopped run goes.
    for velho in glob.glob(os.path.join(amb.env["TRAVESSOL_SOCKETS"], "*.sock")):
        os.remove(velho)
    servidor = subprocess.Popen([amb.vedrol], env=dict(env, TRAVESSOL_SERVICO="VEDROL"), stdout=subprocess.DEVNULL)
    try:
        espera_socket(amb.env["TRAVESSOL_SOCKETS"], servidor)
        if pronto:
            amb.executa(*pedido_de(amb, CODIGO_SEM_RELATORIO, "nenhum.txt", []), limite=60)
    except BaseException:
        para_servidor(servidor)
        raise
    return servidor


def para_servidor(servidor):
    servidor.send_signal(signal.SIGTERM)
    try:
        servidor.wait(timeout=30)
    except subprocess.TimeoutExpired:
        servidor.kill()
        servidor.wait()


def chamadas_por_chave(amb, limite, pedido):
    """Calls per distinct key of one run through a server that logs its
    calls, and the keys read more than once (most repeated first)."""
    registro = os.path.join(amb.pasta, "log", "chamadas.txt")
    if os.path.exists(registro):
        os.remove(registro)
    servidor = inicia_servidor(amb, dict(amb.env, TRAVESSOL_REGISTRO_CHAMADAS=registro), pronto=False)
    try:
        amb.executa(*pedido, limite=limite)
    except subprocess.TimeoutExpired:
        return None, []
    finally:
        para_servidor(servidor)
    contagem = collections.Counter()
    corrente = {}  # by server: the arguments of its last call naming an entry
    with open(registro, encoding="cp1252") as arquivo:
        for linha in arquivo:
            servidor, metodo, argumentos = (linha.rstrip("\n").split(" ", 2) + ["", ""])[:3]
            # The register server reads the parts of the entry its last
            # LePrincipal chose: such a call's key is that entry.
            if argumentos == "zero=0" and servidor in corrente:
                argumentos += " " + corrente[servidor]
            elif "codigo=" in argumentos:
                corrente[servidor] = argumentos
            contagem[f"{servidor} {metodo} {argumentos}"] += 1
    if not contagem:
        return None, []
    repetidas = [(chave, vezes) for chave, vezes in contagem.most_common() if vezes > 1]
    return sum(contagem.values()) / len(contagem), repetidas


def pedido_de(amb, codigo, arquivo, extras):
    return [amb.cliente, f"cCodigoRelatorio={codigo}", "cTipoRelatorio=0", f"bsEmpresa={EMPRESA}",
            "iUsuario=1", "lNumeroSessao=1", "bsRazaoSocial=Demonstração Comercial Ltda.",
            f"bsArquivo={arquivo}", *extras]


def remove_saida(saida):
    """Removes a report's line file and page before a timed call, so that the
    call writes them anew rather than replacing them."""
    for velho in (saida, saida + ".html"):
        if os.path.exists(velho):
            os.remove(velho)


def mede(amb, limite, nome, codigo, arquivo, extras, consultas):
    saida = os.path.join(amb.pasta, "relatorios", arquivo)
    pedido = pedido_de(amb, codigo, arquivo, extras)
    sem_relatorio = pedido_de(amb, CODIGO_SEM_RELATORIO, "nenhum.txt", [])

    def cronometra(argumentos):
        inicio = time.perf_counter()
        try:
            amb.executa(*argumentos, limite=limite)
        except subprocess.TimeoutExpired:
            return None
        return time.perf_counter() - inicio

    def chama():
        remove_saida(saida)
        return cronometra(pedido)

    def vezes_quente(tempo):
        return VEZES_QUENTE_RAPIDO if tempo < RAPIDO else VEZES_QUENTE

    def mediana_quente(vezes):
        """The median of `vezes` calls; None when one was stopped."""
        tempos = [chama() for _ in range(vezes)]
        return None if None in tempos else statistics.median(tempos)

    # The cold calls but the last, each on a server of its own, followed by
    # warm calls of the same server: a server runs a little faster or slower
    # than another as a whole, and its first call is set against its own
    # warm ones. The last server goes on to the warm calls of the table.
    frios, hashes_frios, primeiras = [], set(), []
    for _ in range(VEZES_FRIO - 1):
        servidor = inicia_servidor(amb, amb.env)
        try:
            frios.append(chama())
            if frios[-1] is not None:
                hashes_frios.add(sha256(saida))
                aquecimento = chama()
                quente_do_servidor = (mediana_quente(vezes_quente(aquecimento))
                                      if aquecimento is not None else None)
                if quente_do_servidor:
                    primeiras.append(frios[-1] / quente_do_servidor)
        finally:
            para_servidor(servidor)
        if frios[-1] is None:
            break

    inicio = time.perf_counter()
    servidor = inicia_servidor(amb, amb.env)
    arranque = time.perf_counter() - inicio
    amostrador = Amostrador(servidor.pid)
    quente = hash_quente = partida_s = frio_proprio = None
    tamanho = 0
    try:
        with amostrador:
            frio = chama() if None not in frios else None
        hash_frio = sha256(saida) if frio is not None else None
        if frio is not None and hashes_frios - {hash_frio}:
            raise RuntimeError(f"{nome}: the cold calls' outputs differ")
        frio_proprio = frio
        frio = statistics.median(frios + [frio]) if frio is not None else None
        tamanho = os.path.getsize(saida) if frio is not None else 0
        quentes, partidas = [], []
        with amostrador:
            aquecimento = chama() if frio is not None else None  # fills the kept stores' caches
        vezes = vezes_quente(aquecimento) if aquecimento is not None else VEZES_QUENTE
        while aquecimento is not None and len(quentes) < vezes:
            partidas.append(cronometra(sem_relatorio))
            tempo = chama()
            if tempo is None:
                break
            if sha256(saida) != hash_frio:
                raise RuntimeError(f"{nome}: cold and warm outputs differ")
            quentes.append(tempo)
        if len(quentes) == vezes:
            quente, hash_quente = statistics.median(quentes), hash_frio
            partida_s = statistics.median(partidas)
        time.sleep(ESPERA_APOS_RESPOSTA)
        figuras = memoria_kb(servidor.pid)
    finally:
        para_servidor(servidor)
    piso, linhas = piso_sqlite(amb.dados, consultas, os.path.join(amb.pasta, "relatorios"), tamanho)
    chamadas, repetidas = chamadas_por_chave(amb, limite, pedido) if quente is not None else (None, [])
    razao = max(quente - partida_s, 0.0) / piso if quente is not None and piso > 0 else None
    if quente:
        primeiras.append(frio_proprio / quente)
    primeira = statistics.median(primeiras) if quente else None
    return {"nome": nome, "codigo": codigo, "linhas": linhas, "frio": frio, "quente": quente, "primeira": primeira,
            "partida": partida_s, "piso": piso, "razao": razao, "arranque": arranque,
            "chamadas": "n/d" if chamadas is None else f"{chamadas:.2f}", "repetidas": repetidas,
            "pico_mb": figuras["VmHWM"] / 1024, "propria_mb": amostrador.propria_kb / 1024,
            "mapeada_mb": amostrador.mapeada_kb / 1024, "retida_mb": figuras["RssAnon"] / 1024,
            "hash": hash_quente or "n/d"}


# Different reports asked at once of one server.
SIMULTANEOS = 8


def mede_simultaneos(amb, limite, relatorios):
    """The time of SIMULTANEOS different reports (the first of each code)
    one after another and all at once, through one server, each called once
    before, their old files removed before each timed call as for one report;
    None when fewer reports were chosen."""
    por_codigo = {}
    for nome, codigo, arquivo, extras, _ in relatorios:
        por_codigo.setdefault(codigo, (pedido_de(amb, codigo, arquivo, extras), os.path.join(amb.pasta, "relatorios", arquivo)))
    escolhidos = list(por_codigo.values())[:SIMULTANEOS]
    if len(escolhidos) < SIMULTANEOS:
        return None
    pedidos = [pedido for pedido, _ in escolhidos]
    saidas = [saida for _, saida in escolhidos]
    servidor = inicia_servidor(amb, amb.env)
    try:
        for pedido in pedidos:
            amb.executa(*pedido, limite=limite)
        cpu_antes, faltas_antes = cpu_s(servidor.pid)
        seguidos = 0.0
        for pedido, saida in zip(pedidos, saidas):
            remove_saida(saida)
            inicio = time.perf_counter()
            amb.executa(*pedido, limite=limite)
            seguidos += time.perf_counter() - inicio
        cpu_meio, faltas_meio = cpu_s(servidor.pid)

        falhas = []

        def chama(pedido):
            try:
                amb.executa(*pedido, limite=limite)
            except Exception as erro:  # reported after all have ended
                falhas.append(erro)

        linhas = [threading.Thread(target=chama, args=(pedido,)) for pedido in pedidos]
        for saida in saidas:
            remove_saida(saida)
        inicio = time.perf_counter()
        for linha in linhas:
            linha.start()
        for linha in linhas:
            linha.join()
        juntos = time.perf_counter() - inicio
        cpu_fim, faltas_fim = cpu_s(servidor.pid)
        if falhas:
            raise falhas[0]
        time.sleep(ESPERA_APOS_RESPOSTA)
        figuras = memoria_kb(servidor.pid)
    finally:
        para_servidor(servidor)
    return seguidos, juntos, (cpu_meio - cpu_antes, cpu_fim - cpu_meio), (faltas_meio - faltas_antes,
                                                                          faltas_fim - faltas_meio), figuras


def imprime_simultaneos(tamanho, medida):
    if medida is None:
        print(f"\n{SIMULTANEOS} at once: fewer than {SIMULTANEOS} different reports chosen")
        return
    seguidos, juntos, (cpu_seguidos, cpu_juntos), (faltas_seguidos, faltas_juntos), figuras = medida
    print(f"\n{SIMULTANEOS} different reports, loja '{tamanho}': one after another {seguidos:.3f} s,"
          f" all at once {juntos:.3f} s; {seguidos / juntos:.2f} times faster at once")
    print(f"  the server's CPU time: {cpu_seguidos:.2f} s one after another, {cpu_juntos:.2f} s at once"
          f" ({cpu_juntos / juntos:.2f} cores busy); load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
    print(f"  its page faults: {faltas_seguidos} one after another, {faltas_juntos} at once")
    print(f"  its own memory {ESPERA_APOS_RESPOSTA:g} s after the last reply: {figuras['RssAnon'] / 1024:.1f} MB"
          f" (peak of all it held {figuras['VmHWM'] / 1024:.0f} MB)")


def segundos(valor, formato):
    return "timeout" if valor is None else format(valor, formato)


def imprime(tamanho, limite, resultados):
    print(f"\nbench: loja '{tamanho}' (cold = median of {VEZES_FRIO} first calls, each right after a start of the server, the store file read"
          f" through once before the first start so that the system's file cache holds it;"
          f" warm = median of {VEZES_QUENTE} calls after one more, of {VEZES_QUENTE_RAPIDO} when one takes"
          f" under {RAPIDO:g} s; pass = median of {VEZES_PASSAGEM} after one more)")
    print("start: median time of a request that makes no report (client start, activation, one call),"
          " sent right before each warm call; ratio = (warm - start) / pass")
    print("pass: the floor, the rows the report needs read in key order with the server's store settings,"
          " plus writing as many bytes as its line file the way the server writes it")
    cabecalho = (f"{'report':<16}{'code':>5}{'rows':>10}{'cold s':>10}{'warm s':>10}{'start s':>10}{'pass s':>10}"
                 f"{'ratio':>10}{'1st/warm':>9}{'calls/key':>10}{'peak MB':>9}{'own MB':>9}{'map MB':>9}{'kept MB':>9}  sha256")
    print(cabecalho)
    print("-" * (len(cabecalho) + 58))
    for r in resultados:
        print(f"{r['nome']:<16}{r['codigo']:>5}{r['linhas']:>10}{segundos(r['frio'], '.3f'):>10}{segundos(r['quente'], '.3f'):>10}"
              f"{segundos(r['partida'], '.4f'):>10}{r['piso']:>10.3f}{segundos(r['razao'], '.2f'):>10}{segundos(r['primeira'], '.2f'):>9}{r['chamadas']:>10}"
              f"{r['pico_mb']:>9.1f}{r['propria_mb']:>9.1f}{r['mapeada_mb']:>9.1f}{r['retida_mb']:>9.1f}  {r['hash']}")
    for r in resultados:
        for chave, vezes in r["repetidas"][:8]:
            print(f"  {r['nome']}: {vezes} calls of '{chave}'")
        if len(r["repetidas"]) > 8:
            print(f"  {r['nome']}: ... {len(r['repetidas']) - 8} more keys called more than once")
    print("1st/warm: the first call after a start of the server against the warm calls of the same server,"
          f" the median of the {VEZES_FRIO} starts'.")
    arranques = [r["arranque"] for r in resultados]
    if arranques:
        print(f"server start, from its launch until it answers a request that makes no report (before the cold call): median"
              f" {statistics.median(arranques):.3f} s, longest {max(arranques):.3f} s")
    print("calls/key: server calls of one run per distinct method and arguments (1.00: each key read once).")
    print("peak MB: all the server held at its peak (the mapped store included); own MB: its own memory at its"
          " peak over the cold call and the one after; map MB: the store's pages it mapped; kept MB: its own"
          f" memory {ESPERA_APOS_RESPOSTA:g} s after the last reply.")
    print(f"timeout: a call longer than {limite:g} s was stopped; its output has no hash.")


# Pairs of warm calls, one at each size, after one pair more.
PARES_CRESCIMENTO = 3


def mede_crescimento(ambs, limite, relatorios):
    """T(1m)/T(100k) of each report with the servers of both sizes up at once
    and their warm calls taken in turn, 1m then 100k, so a load that drifts
    during the run weighs on both alike: the median of the pairs' ratios."""
    servidores = [inicia_servidor(amb, amb.env) for amb in ambs]
    crescimento = {}
    try:
        for nome, codigo, arquivo, extras, _ in relatorios:
            def chama(amb):
                inicio = time.perf_counter()
                amb.executa(*pedido_de(amb, codigo, arquivo, extras), limite=limite)
                return time.perf_counter() - inicio
            try:
                for amb in ambs:
                    chama(amb)
                pares = [[chama(amb) for amb in ambs] for _ in range(PARES_CRESCIMENTO)]
            except (subprocess.TimeoutExpired, subprocess.CalledProcessError):
                continue
            crescimento[nome] = statistics.median(maior / menor for maior, menor in pares)
    finally:
        for servidor in servidores:
            para_servidor(servidor)
    return crescimento


def imprime_crescimento(por_tamanho, pareado):
    """T(1m)/T(100k) of each report measured at both sizes: from the two
    tables, and with the calls of both sizes in turn."""
    if "100k" not in por_tamanho or "1m" not in por_tamanho:
        return
    print("\ngrowth of the warm time from 100k to 1m titles (rows grow about 10x); tables: from the two tables"
          " above; in turn: both servers up, a 1m call then a 100k call, median of"
          f" {PARES_CRESCIMENTO} pairs (the figure a drifting load moves least)")
    menores = {r["nome"]: r for r in por_tamanho["100k"]}
    for r in por_tamanho["1m"]:
        menor = menores.get(r["nome"])
        tabelas = (f"{r['quente'] / menor['quente']:.2f}" if menor and menor["quente"] and r["quente"] else "n/d")
        em_turno = f"{pareado[r['nome']]:.2f}" if r["nome"] in pareado else "n/d"
        linhas = f"{r['linhas'] / max(menor['linhas'], 1):.2f}x" if menor else "n/d"
        print(f"  {r['nome']:<24} T(1m)/T(100k) tables {tabelas:>6}   in turn {em_turno:>6}  (rows {linhas})")


# The treasury statements over stores whose entries move more bank accounts:
# the size's store with the plan's last bank account copied until there are
# that many, and the entries of the demo's three spread over all of them.
CONTAS_DA_DEMO = (11, 12, 13)
PLANO_CONTABIL = ord("C")


def como_no_modelo(texto, modelo):
    """`texto` (bytes) as TEXT or BLOB, as the store keeps the column `modelo` came from."""
    return texto.decode("cp1252") if isinstance(modelo, str) else texto


def garante_loja_contas(base, amb, contas):
    """The store of `amb`: that of `base` with `contas` bank accounts."""
    if os.path.exists(amb.dados) and os.path.getmtime(amb.dados) >= os.path.getmtime(base.dados):
        return
    nova = amb.dados + ".nova"
    apaga_lojas(amb.dados, nova)
    with sqlite3.connect(base.dados) as origem, sqlite3.connect(nova) as destino:
        origem.backup(destino)
    conexao = sqlite3.connect(nova)
    with conexao:
        empresa = EMPRESA.encode()
        modelo = conexao.execute("SELECT classificacao, cadastro, imagem, chave FROM conta WHERE empresa = ?"
                                 " AND plano = ? AND numero = ?", (empresa, PLANO_CONTABIL, CONTAS_DA_DEMO[-1])).fetchone()
        banco = conexao.execute("SELECT imagem, filiais FROM conta_bancaria WHERE empresa = ? AND numero = ?",
                                (empresa, CONTAS_DA_DEMO[-1])).fetchone()
        proximo = conexao.execute("SELECT max(numero) FROM conta WHERE empresa = ?", (empresa,)).fetchone()[0] + 1
        novas = list(range(proximo, proximo + contas - len(CONTAS_DA_DEMO)))
        raiz = (modelo[0].encode("cp1252") if isinstance(modelo[0], str) else bytes(modelo[0])).rsplit(b".", 1)[0]
        for ordem, numero in enumerate(novas):
            classificacao = raiz + b".9%03d" % ordem
            chave = b"BCO%05d" % numero
            imagem = bytearray(modelo[2])
            imagem[0:4] = numero.to_bytes(4, "little", signed=True)
            imagem[14:46] = classificacao.ljust(32, b"\0")
            imagem[46:58] = chave.ljust(12, b"\0")
            imagem[58:110] = (b"Banco %d" % numero).ljust(52, b"\0")
            conexao.execute("INSERT INTO conta (empresa, plano, numero, classificacao, chave, cadastro, imagem)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?)",
                            (empresa, PLANO_CONTABIL, numero, como_no_modelo(classificacao, modelo[0]),
                             como_no_modelo(chave, modelo[3]), modelo[1], bytes(imagem)))
            conexao.execute("INSERT INTO conta_bancaria (empresa, numero, imagem, filiais) VALUES (?, ?, ?, ?)",
                            (empresa, numero, banco[0], banco[1]))
        todas = list(CONTAS_DA_DEMO) + novas
        demo = set(CONTAS_DA_DEMO)
        mudancas = []
        for mesano, numero, entrada, saida, imagem in conexao.execute(
                "SELECT mesano, numero, conta_entrada, conta_saida, imagem FROM lancamento WHERE empresa = ?"
                " AND (conta_entrada IN (11, 12, 13) OR conta_saida IN (11, 12, 13))", (empresa,)):
            if entrada in demo:
                entrada = todas[numero % len(todas)]
            if saida in demo:
                saida = todas[(numero + 1) % len(todas)]
            imagem = bytearray(imagem)
            imagem[84:86] = entrada.to_bytes(2, "little")
            imagem[86:88] = saida.to_bytes(2, "little")
            mudancas.append((entrada, saida, bytes(imagem), empresa, mesano, numero))
        conexao.executemany("UPDATE lancamento SET conta_entrada = ?, conta_saida = ?, imagem = ?"
                            " WHERE empresa = ? AND mesano = ? AND numero = ?", mudancas)
    conexao.close()
    os.replace(nova, amb.dados)


# The treasury reports measured with the bank accounts (code 14 when none of
# them is asked for).
CODIGOS_CONTAS = (13, 14, 18)


def mede_contas(raiz, opcoes, base):
    """The treasury reports over the size's store with each number of bank accounts."""
    codigos = [c for c in CODIGOS_CONTAS if str(c) in opcoes.relatorios] or [14]
    relatorios = [r for r in RELATORIOS if r[1] in codigos]
    por_codigo = {codigo: [] for codigo in codigos}
    for contas in opcoes.contas_bancarias:
        nome = f"{base.tamanho}-contas{contas}"
        trabalho = os.path.join(os.path.abspath(opcoes.trabalho), nome) if opcoes.trabalho else None
        amb = Ambiente(raiz, base.construcao, nome, trabalho, True)
        garante_loja_contas(base, amb, contas)
        amb.registra()
        for relatorio in relatorios:
            resultado = mede(amb, opcoes.limite, *relatorio)
            resultado["nome"] = f"{relatorio[1]}: {contas} accounts"
            por_codigo[relatorio[1]].append(resultado)
    imprime(f"{base.tamanho}, bank accounts {' '.join(map(str, opcoes.contas_bancarias))}", opcoes.limite,
            [r for codigo in codigos for r in por_codigo[codigo]])
    for codigo in codigos:
        resultados = por_codigo[codigo]
        menor = resultados[0]
        print(f"\ngrowth of code {codigo} with the bank accounts (the entries stay the same):")
        for r in resultados:
            crescimento = r["quente"] / menor["quente"] if r["quente"] and menor["quente"] else None
            print(f"  {r['nome']:<18} T/T({menor['nome']}) = {segundos(crescimento, '.2f')}")
# The cash flow by classification over 31 daily columns with 200, 1,000 and
# 2,000 report lines: accounts of the plan added to a copy of the store
# under a summing account of their own (entry accounts, no movement of
# their own), so the same rows are read at each size and only the lines
# grow. Its time should grow with the lines (at most lines x rows), never
# with their square.
LINHAS_ESCALA = (200, 1000, 2000)
CLASSIFICACAO_ESCALA = "99"
LEIAUTE_ESCALA = "FCC@escala.lay"
PEDIDO_ESCALA = ["iDataInicial=02/11/2026", "cTipoPeriodo=1", "iPonteiroHistorico=2", "bsModelo=escala"]
PLANO_CONTABIL = ord("C")
# The added accounts take numbers below the register's accounts (60001 on).
LIMITE_NUMERO_ESCALA = 60000


def escreve_leiaute_escala(pasta):
    """A layout of the classification, the name, 31 daily columns and the total."""
    periodos = [*range(103, 117), *range(118, 135)]
    linhas = ["titulo=Fluxo de Caixa por Classificação", "periodo=1", "filtros=1",
              "campo=101|Conta|60|E", "campo=102|Nome|52|E"]
    linhas += [f"campo={campo}|P{ordem + 1}|22|D" for ordem, campo in enumerate(periodos)]
    linhas.append("campo=117|Total|22|D")
    with open(os.path.join(pasta, "leiautes", LEIAUTE_ESCALA), "w", encoding="cp1252") as destino:
        destino.write("\n".join(linhas) + "\n")


def conta_escala(modelo, numero, superior, classificacao, nome, tipo):
    """An account image from `modelo`: number, parent, classification, key,
    name and type replaced, an entry account (byte 172) and no exit one."""
    conta = bytearray(modelo)

    def texto(posicao, largura, valor):
        dados = valor.encode("cp1252")[:largura]
        conta[posicao:posicao + largura] = dados + bytes(largura - len(dados))

    conta[0:4] = numero.to_bytes(4, "little")
    conta[4:8] = superior.to_bytes(4, "little")
    conta[8:12] = bytes(4)
    texto(14, 32, classificacao)
    texto(46, 12, "")
    texto(58, 52, nome)
    conta[110] = ord(tipo)
    conta[172] = ord("S")
    conta[173] = ord("N")
    return bytes(conta)


def acrescenta_contas_escala(dados, quantas):
    """Adds accounts under CLASSIFICACAO_ESCALA until it has `quantas`."""
    conexao = sqlite3.connect(dados)
    try:
        empresa = EMPRESA.encode()
        modelo, = conexao.execute(
            "SELECT imagem FROM conta WHERE empresa = ? AND plano = ? AND hex(substr(imagem, 111, 1)) = '41'"
            " ORDER BY numero LIMIT 1", (empresa, PLANO_CONTABIL)).fetchone()
        existentes = conexao.execute(
            "SELECT COUNT(*) FROM conta WHERE empresa = ? AND plano = ? AND CAST(classificacao AS TEXT) LIKE ?",
            (empresa, PLANO_CONTABIL, CLASSIFICACAO_ESCALA + ".%")).fetchone()[0]
        superior = conexao.execute(
            "SELECT numero FROM conta WHERE empresa = ? AND plano = ? AND classificacao = ?",
            (empresa, PLANO_CONTABIL, CLASSIFICACAO_ESCALA.encode())).fetchone()
        proximo = conexao.execute(
            "SELECT COALESCE(MAX(numero), 0) + 1 FROM conta WHERE empresa = ? AND plano = ? AND numero < ?",
            (empresa, PLANO_CONTABIL, LIMITE_NUMERO_ESCALA)).fetchone()[0]
        novas = []
        if superior is None:
            superior = (proximo,)
            novas.append((proximo, CLASSIFICACAO_ESCALA, conta_escala(modelo, proximo, 0, CLASSIFICACAO_ESCALA,
                                                                      "CONTAS DE ESCALA", "T")))
            proximo += 1
        for ordem in range(existentes, quantas):
            classificacao = f"{CLASSIFICACAO_ESCALA}.{ordem + 1:04d}"
            novas.append((proximo, classificacao, conta_escala(modelo, proximo, superior[0], classificacao,
                                                               f"Conta de escala {ordem + 1}", "A")))
            proximo += 1
        if proximo >= LIMITE_NUMERO_ESCALA:
            raise RuntimeError("the plan has no room for the scaling accounts")
        conexao.executemany(
            "INSERT INTO conta (empresa, plano, numero, classificacao, chave, cadastro, imagem)"
            " VALUES (?, ?, ?, ?, ?, 0, ?)",
            [(empresa, PLANO_CONTABIL, numero, classificacao.encode(), b"", imagem)
             for numero, classificacao, imagem in novas])
        conexao.commit()
    finally:
        conexao.close()


def mede_escala_linhas(amb, limite):
    """The cash flow by classification measured at each size of
    LINHAS_ESCALA on a copy of the store, and its growth."""
    copia = copia_da_loja(amb, "escala.sqlite3")
    escreve_leiaute_escala(copia.pasta)
    resultados = []
    for linhas in LINHAS_ESCALA:
        acrescenta_contas_escala(copia.dados, linhas)
        resultados.append(mede(copia, limite, f"FCC {linhas} lin.", 10, "fluxo-escala.txt", PEDIDO_ESCALA,
                               PASSAGEM_FLUXO))
    imprime(amb.tamanho, limite, resultados)
    print(f"\ngrowth of the cash flow by classification with its lines (31 daily columns, same rows):")
    base = resultados[0]
    for linhas, r in zip(LINHAS_ESCALA, resultados):
        proporcao = linhas / LINHAS_ESCALA[0]
        if r["quente"] and base["quente"]:
            print(f"  {linhas:>5} lines: T/T({LINHAS_ESCALA[0]}) = {r['quente'] / base['quente']:.2f}"
                  f"  (lines {proporcao:.0f}x; square {proporcao * proporcao:.0f}x)")
        else:
            print(f"  {linhas:>5} lines: n/d")
    remove_loja(copia.dados)


def remove_loja(dados):
    for resto in ("", "-wal", "-shm"):
        if os.path.exists(dados + resto):
            os.remove(dados + resto)


def copia_da_loja(amb, nome):
    """An environment like `amb` over a copy of its store named `nome`
    beside it (the shared store is never written)."""
    copia = copy.copy(amb)
    copia.dados = os.path.join(os.path.dirname(amb.dados), nome)
    copia.env = dict(amb.env, TRAVESSOL_DADOS=copia.dados)
    remove_loja(copia.dados)
    origem, destino = sqlite3.connect(f"file:{amb.dados}?mode=ro", uri=True), sqlite3.connect(copia.dados)
    try:
        origem.backup(destino)
    finally:
        origem.close()
        destino.close()
    return copia


# The cash flow by classification in link mode (a plan position): items of
# kind "X" added to a copy of the store, GRUPOS_VINCULO groups of
# ITENS_POR_GRUPO items, every analytic account of the plan linked to one
# item and every fifth also to a second one with the other sign; measured
# with the items alone and with the entry and exit accounts under them.
GRUPOS_VINCULO = 5
ITENS_POR_GRUPO = 8
PEDIDOS_VINCULO = (("FCC vinculos", ["lPosicaoPlano=1"]),
                   ("FCC vinc.+contas", ["lPosicaoPlano=1", "iPaginaInicial=1"]))


def item_vinculo(numero, superior, classificacao, nome, tipo):
    """The 144-byte record of an item."""
    item = bytearray(144)

    def texto(posicao, largura, valor):
        dados = valor.encode("cp1252")[:largura - 1]
        item[posicao:posicao + len(dados)] = dados

    item[0:4] = numero.to_bytes(4, "little")
    texto(4, 52, nome)
    item[56:58] = superior.to_bytes(2, "little")
    texto(60, 32, classificacao)
    texto(92, 12, str(numero))
    texto(104, 32, classificacao.replace(".", ""))
    item[136] = ord(tipo)
    return bytes(item)


def acrescenta_vinculos(dados):
    """The link tables with the items and their accounts."""
    conexao = sqlite3.connect(dados)
    try:
        empresa = EMPRESA.encode()
        conexao.executescript(
            "CREATE TABLE IF NOT EXISTS vinculo_item (empresa BLOB NOT NULL, numero INTEGER NOT NULL,"
            " tipo INTEGER NOT NULL, imagem BLOB NOT NULL, PRIMARY KEY (empresa, numero));"
            "CREATE TABLE IF NOT EXISTS vinculo_conta (empresa BLOB NOT NULL, item INTEGER NOT NULL,"
            " conta INTEGER NOT NULL, valor INTEGER NOT NULL)")
        itens, analiticos = [], []
        for grupo in range(1, GRUPOS_VINCULO + 1):
            numero = grupo * 100
            itens.append((numero, item_vinculo(numero, 0, f"{grupo}", f"Grupo de vinculo {grupo}", "G")))
            for ordem in range(1, ITENS_POR_GRUPO + 1):
                analiticos.append(numero + ordem)
                itens.append((numero + ordem, item_vinculo(numero + ordem, numero, f"{grupo}.{ordem:02d}",
                                                           f"Item de vinculo {grupo}.{ordem:02d}", "A")))
        conexao.executemany("INSERT INTO vinculo_item (empresa, numero, tipo, imagem) VALUES (?, ?, ?, ?)",
                            [(empresa, numero, ord("X"), imagem) for numero, imagem in itens])
        contas = [numero for numero, in conexao.execute(
            "SELECT numero FROM conta WHERE empresa = ? AND plano = ? AND hex(substr(imagem, 111, 1)) = '41'"
            " ORDER BY numero", (empresa, PLANO_CONTABIL))]
        vinculos = []
        for ordem, conta in enumerate(contas):
            vinculos.append((empresa, analiticos[ordem % len(analiticos)], conta, 1))
            if ordem % 5 == 0:
                vinculos.append((empresa, analiticos[(ordem + 7) % len(analiticos)], conta, 2))
        conexao.executemany("INSERT INTO vinculo_conta (empresa, item, conta, valor) VALUES (?, ?, ?, ?)", vinculos)
        conexao.commit()
    finally:
        conexao.close()


def mede_modo_vinculo(amb, limite):
    """The cash flow by classification in link mode on a copy of the store."""
    copia = copia_da_loja(amb, "vinculos.sqlite3")
    try:
        acrescenta_vinculos(copia.dados)
        pedido = ["iDataInicial=02/11/2026", "cTipoPeriodo=1", "iPonteiroHistorico=2"]
        resultados = [mede(copia, limite, nome, 10, "fluxo-vinculos.txt", pedido + extras, PASSAGEM_FLUXO)
                      for nome, extras in PEDIDOS_VINCULO]
        imprime(amb.tamanho, limite, resultados)
    finally:
        remove_loja(copia.dados)


# The report whose page the page check opens and prints.
RELATORIO_PAGINA = "Movimentacao receber"


def mede_pagina(amb, limite):
    """Makes the movement report's page with the bench's own request, then
    opens, prints and reads it back in headless Chromium (pagina.py)."""
    nome, codigo, arquivo, extras, _ = next(r for r in RELATORIOS if r[0] == RELATORIO_PAGINA)
    relatorios = os.path.join(amb.pasta, "relatorios")
    for velho in [os.path.join(relatorios, arquivo), *glob.glob(os.path.join(relatorios, glob.escape(arquivo) + "*.html"))]:
        if os.path.exists(velho):
            os.remove(velho)
    servidor = inicia_servidor(amb, amb.env)
    try:
        inicio = time.perf_counter()
        amb.executa(*pedido_de(amb, codigo, arquivo, extras), limite=limite)
        feito = time.perf_counter() - inicio
    finally:
        para_servidor(servidor)
    print(f"\n'{nome}' made at {amb.tamanho} in {feito:.1f} s (report-line file sha256 "
          f"{sha256(os.path.join(relatorios, arquivo))[:16]})")
    return pagina.imprime_resultado(amb.tamanho, nome, pagina.confere(relatorios, arquivo, limite))


def mede_gerador(construcao, vezes=3):
    """The demo generator's time for the tiny store (median of a few runs)."""
    gera = os.path.join(construcao, "platform/servers/gera_demo")
    tempos = []
    with tempfile.TemporaryDirectory() as pasta:
        for vez in range(vezes):
            saida = os.path.join(pasta, f"tiny{vez}.sqlite3")
            inicio = time.perf_counter()
            subprocess.run([gera, "--tamanho", "tiny", "--saida", saida], check=True,
                           stdout=subprocess.DEVNULL)
            tempos.append(time.perf_counter() - inicio)
    print(f"\ndemo generator: tiny store made in {statistics.median(tempos):.2f} s (median of {vezes})")


def main():
    argumentos = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumentos.add_argument("--tamanho", nargs="+", default=["large"], choices=["tiny", "demo", "large", "100k", "1m"])
    argumentos.add_argument("--construcao", required=True, help="Release build folder")
    argumentos.add_argument("--limite", type=float, default=900, help="seconds allowed to one call")
    argumentos.add_argument("--relatorios", nargs="*", default=[],
                            help="codes of the reports to measure (all when none)")
    argumentos.add_argument("--trabalho", help="folder of this run's sockets, settings and reports"
                            " (default: the store's folder)")
    argumentos.add_argument("--mantem-loja", action="store_true",
                            help="use the stores as they are, even when the generator is newer")
    argumentos.add_argument("--sem-dialogos", action="store_true", help="leave out the dialogs' table")
    argumentos.add_argument("--so-simultaneos", type=int, metavar="VEZES", default=0,
                            help="only the eight-at-once row, this many times per size")
    argumentos.add_argument("--contas-bancarias", nargs="*", type=int, default=[],
                            help="also codes 13, 14 and 18 (those asked for; else 14) over the first size's"
                                 " store with its entries spread over these numbers of bank accounts"
                                 " (e.g. 10 100 200)")
    argumentos.add_argument("--escala-linhas", action="store_true",
                            help="also the cash flow by classification with 200, 1,000 and 2,000 lines")
    argumentos.add_argument("--modo-vinculo", action="store_true",
                            help="also the cash flow by classification in link mode, with link data added")
    argumentos.add_argument("--pagina", action="store_true",
                            help="only the page check, per size: the movement report's page opened and printed"
                                 " in headless Chromium, and its known row's amounts read back under their headings")
    opcoes = argumentos.parse_args()
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    relatorios = [r for r in RELATORIOS if not opcoes.relatorios or str(r[1]) in opcoes.relatorios]
    if not opcoes.pagina:
        mede_gerador(os.path.abspath(opcoes.construcao))
    por_tamanho, ambientes = {}, {}
    for tamanho in opcoes.tamanho:
        trabalho = os.path.join(os.path.abspath(opcoes.trabalho), tamanho) if opcoes.trabalho else None
        amb = Ambiente(raiz, os.path.abspath(opcoes.construcao), tamanho, trabalho, opcoes.mantem_loja)
        amb.garante_loja()
        amb.registra()
        amb.le_loja_inteira()
        ambientes[tamanho] = amb
        if opcoes.pagina:
            if not mede_pagina(amb, opcoes.limite):
                sys.exit(1)
            continue
        if opcoes.so_simultaneos:
            for _ in range(opcoes.so_simultaneos):
                imprime_simultaneos(tamanho, mede_simultaneos(amb, opcoes.limite, relatorios))
            continue
        por_tamanho[tamanho] = [mede(amb, opcoes.limite, *relatorio) for relatorio in relatorios]
        imprime(tamanho, opcoes.limite, por_tamanho[tamanho])
        imprime_simultaneos(tamanho, mede_simultaneos(amb, opcoes.limite, relatorios))
        if opcoes.escala_linhas:
            mede_escala_linhas(amb, opcoes.limite)
        if opcoes.modo_vinculo:
            mede_modo_vinculo(amb, opcoes.limite)
        if not opcoes.sem_dialogos:
            dialogos.executa(amb.construcao, amb.env, amb.dados, tamanho, AJUSTES_DO_SERVIDOR, opcoes.limite)
        if opcoes.contas_bancarias and tamanho == opcoes.tamanho[0]:
            mede_contas(raiz, opcoes, amb)
    if opcoes.so_simultaneos or opcoes.pagina:
        return
    pareado = {}
    if "100k" in ambientes and "1m" in ambientes:
        pareado = mede_crescimento([ambientes["1m"], ambientes["100k"]], opcoes.limite, relatorios)
    imprime_crescimento(por_tamanho, pareado)


if __name__ == "__main__":
    main()
