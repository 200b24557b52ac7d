"""The dialogs' part of the bench: each dialog opened headlessly over the
store by bench-dialogos, from its creation until its grid is filled and
drawn, with the realistic choice (the person or title with the most rows)
and with one that shows no rows (what opening costs apart from the rows);
the floor is one SQLite pass reading, in key order, the rows the dialog
shows. ratio = (opening - opening without rows) / pass.
"""
import json
import os
import statistics
import sqlite3
import struct
import subprocess
import time

EMPRESA = b"DEMO"
# Openings take well under a millisecond, so a busy machine moves a few of
# them: each round opens the dialog and then makes the floor's passes right
# after, and the ratio is the median of the rounds' ratios.
RODADAS = 3
VEZES = 15  # openings of each kind per round after one more; their medians count
VEZES_PASSAGEM = 15  # floor passes per round after one more; their median counts

# The settlements and titles the rows name, each by (month/year, settlement
# number), read in the keys' order.
BAIXAS_DAS_CHAVES = (
    "SELECT b.imagem, t.imagem, t.complemento FROM json_each(:chaves) k CROSS JOIN baixa b ON b.empresa = :empresa"
    " AND b.mesano = json_extract(k.value, '$[0]') AND b.numero_baixa = json_extract(k.value, '$[1]')"
    " JOIN titulo t ON t.empresa = b.empresa AND t.mesano = b.mesano AND t.numero = b.numero")


def adiantamentos_com_linhas(transacao):
    return ("SELECT l.imagem, l.complemento, b.imagem, l.mesano, l.numero FROM lancamento l"
            " LEFT JOIN baixa_adiantamento b"
            " ON b.empresa = l.empresa AND b.mesano = l.mesano AND b.numero = l.numero"
            f" WHERE l.empresa = :empresa AND l.pessoa = :pessoa AND l.transacao = {transacao}"
            " ORDER BY +l.mesano, +l.numero, b.ordem")  # through the person's index


# The standard histories the rows name (a WORD at the offset of each record
# kind), each read once, in code order.
HISTORICO_LANCAMENTO = 108
HISTORICO_TITULO = 344
HISTORICOS_DOS_CODIGOS = ("SELECT h.imagem FROM json_each(:codigos) k CROSS JOIN historico h"
                          " ON h.empresa = :empresa AND h.codigo = k.value")


def codigo_historico(imagem, posicao):
    if imagem is None or len(imagem) < posicao + 2:
        return 0
    return struct.unpack_from("<H", imagem, posicao)[0]


def le_historicos(conexao, parametros, codigos):
    codigos = sorted(c for c in set(codigos) if c > 0)
    for _ in conexao.execute(HISTORICOS_DOS_CODIGOS, dict(parametros, codigos=json.dumps(codigos))):
        pass


class ComHistoricos:
    """A query whose rows carry, in their first column, an entry whose
    standard history the row shows."""

    def __init__(self, consulta):
        self.consulta = consulta

    def le(self, conexao, parametros):
        codigos, linhas = [], 0
        for linha in conexao.execute(self.consulta, parametros):
            linhas += 1
            codigos.append(codigo_historico(linha[0], HISTORICO_LANCAMENTO))
        le_historicos(conexao, parametros, codigos)
        return linhas


def valor_cy(imagem, posicao):
    if imagem is None or len(imagem) < posicao + 8:
        return 0
    return struct.unpack_from("<q", imagem, posicao)[0]


# The value lines and description of each entry of the keys, in the keys' order.
VALORES_DAS_CHAVES = (
    "SELECT d.texto, v.imagem FROM json_each(:chaves) k"
    " LEFT JOIN valor_descricao d ON d.empresa = :empresa AND d.dono = 1"
    " AND d.mesano = json_extract(k.value, '$[0]') AND d.numero = json_extract(k.value, '$[1]')"
    " LEFT JOIN valor v ON v.empresa = :empresa AND v.dono = 1"
    " AND v.mesano = json_extract(k.value, '$[0]') AND v.numero = json_extract(k.value, '$[1]')")


class AdiantamentosEmVista(ComHistoricos):
    """The person's advance entries with their settlement lines and standard
    histories, and then the value lines of the advances in view (their
    "Valor" column): the list holds those with something open (value less
    lines), the free ones first, and draws the first `em_vista`."""

    VALOR = 16       # CY, the entry's value
    VINCULADO = 56   # LONG, the monthly code of the title it is tied to
    VALOR_LINHA = 0  # CY, a settlement line's amount

    def le(self, conexao, parametros):
        codigos, linhas, abertos = [], 0, {}
        for imagem, _, baixa, mesano, numero in conexao.execute(self.consulta, parametros):
            linhas += 1
            codigos.append(codigo_historico(imagem, HISTORICO_LANCAMENTO))
            aberto = abertos.setdefault((mesano, numero), [valor_cy(imagem, self.VALOR), imagem is not None and len(
                imagem) >= self.VINCULADO + 4 and struct.unpack_from("<i", imagem, self.VINCULADO)[0] != 0])
            aberto[0] -= valor_cy(baixa, self.VALOR_LINHA)
        le_historicos(conexao, parametros, codigos)
        lista = sorted((vinculado, chave) for chave, (saldo, vinculado) in abertos.items() if saldo > 0)
        chaves = sorted(list(chave) for _, chave in lista[:parametros.get("em_vista", len(lista))])
        for _ in conexao.execute(VALORES_DAS_CHAVES, dict(parametros, chaves=json.dumps(chaves))):
            linhas += 1
        return linhas


class ComBaixas:
    """A query whose rows carry, in column `coluna`, a record naming a
    settlement by its number (LONG at `numero`) and month/year (WORD at
    `mesano`), followed by one read of those settlements with their titles."""

    def __init__(self, consulta, coluna, numero, mesano, historicos=False):
        self.consulta, self.coluna, self.numero, self.mesano = consulta, coluna, numero, mesano
        self.historicos = historicos  # the rows show the standard histories of their entries and titles

    def le(self, conexao, parametros):
        chaves, codigos, linhas = [], [], 0
        for linha in conexao.execute(self.consulta, parametros):
            linhas += 1
            if self.historicos:
                codigos.append(codigo_historico(linha[0], HISTORICO_LANCAMENTO))
            imagem = linha[self.coluna]
            if imagem is not None and len(imagem) >= self.mesano + 2:
                chaves.append([struct.unpack_from("<H", imagem, self.mesano)[0],
                               struct.unpack_from("<i", imagem, self.numero)[0]])
        for baixa in conexao.execute(BAIXAS_DAS_CHAVES, dict(parametros, chaves=json.dumps(chaves))):
            linhas += 1
            if self.historicos:
                codigos.append(codigo_historico(baixa[1], HISTORICO_TITULO))
        if self.historicos:
            le_historicos(conexao, parametros, codigos)
        return linhas


class ValoresDosAdiantamentos:
    """The value lines and their descriptions of the person's advance
    entries of the transaction, in the entries' key order."""

    def __init__(self, transacao):
        self.consulta = (
            "SELECT d.texto, v.imagem FROM lancamento l"
            " LEFT JOIN valor_descricao d ON d.empresa = l.empresa AND d.dono = 1 AND d.mesano = l.mesano"
            " AND d.numero = l.numero"
            " LEFT JOIN valor v ON v.empresa = l.empresa AND v.dono = 1 AND v.mesano = l.mesano AND v.numero = l.numero"
            f" WHERE l.empresa = :empresa AND l.pessoa = :pessoa AND l.transacao = {transacao}"
            " ORDER BY +l.mesano, +l.numero, v.ordem")

    def le(self, conexao, parametros):
        return sum(1 for _ in conexao.execute(self.consulta, parametros))


class ChequesAbertos:
    """The received cheques the field lists (open: situation 1 or 2, the
    byte at `SITUACAO` of the record), read by their keys in key order; the
    keys are picked once, outside the pass, as the dialog's own reads come
    from what the server already keeps."""

    SITUACAO = 132
    ABERTAS = (1, 2)

    def __init__(self):
        self.chaves = None

    def prepara(self, conexao, parametros):
        self.chaves = [ordem for ordem, imagem in conexao.execute(
            "SELECT ordem, imagem FROM cheque_terceiro WHERE empresa = :empresa ORDER BY ordem", parametros)
            if len(imagem) > self.SITUACAO and imagem[self.SITUACAO] in self.ABERTAS]

    def le(self, conexao, parametros):
        return sum(1 for _ in conexao.execute(
            "SELECT c.imagem, c.textos FROM json_each(:chaves) k CROSS JOIN cheque_terceiro c"
            " ON c.empresa = :empresa AND c.ordem = k.value", dict(parametros, chaves=json.dumps(self.chaves))))


# (name, title, floor queries over the choice's parameters)
DIALOGOS = [
    ("consulta_credito", "Consulta creditos", [ComBaixas(
        "SELECT c.imagem, u.imagem FROM credito c LEFT JOIN uso_credito u ON u.empresa = c.empresa"
        " AND u.chave = c.chave WHERE c.empresa = :empresa AND c.pessoa = :pessoa ORDER BY +c.chave, u.ordem",
        coluna=1, numero=16, mesano=24)]),
    ("adiantamentos", "Lista adiantamentos", [AdiantamentosEmVista(adiantamentos_com_linhas(22))]),
    ("consulta_adiantamento", "Consulta adiant.", [ComBaixas(adiantamentos_com_linhas(5), coluna=2, numero=20,
                                                             mesano=24, historicos=True),
                                                   ValoresDosAdiantamentos(5)]),
    ("consulta_baixas", "Baixas do titulo", [
        "SELECT imagem, textos FROM baixa WHERE empresa = :empresa AND mesano = :mesano AND numero = :numero"
        " ORDER BY ordem"]),
    ("cheques_terceiros", "Cheques recebidos", [ChequesAbertos()]),
]


def le(conexao, consulta, parametros):
    if hasattr(consulta, "le"):
        return consulta.le(conexao, parametros)
    return sum(1 for _ in conexao.execute(consulta, parametros))


def passagem(conexao, consultas, parametros):
    inicio = time.perf_counter()
    linhas = sum(le(conexao, consulta, parametros) for consulta in consultas)
    return time.perf_counter() - inicio, linhas


def piso(dados, consultas, parametros, ajustes):
    """The median of a few passes on one connection after one more, as the
    dialog is opened on servers whose store is open and warm."""
    conexao = sqlite3.connect(f"file:{dados}?mode=ro", uri=True)
    try:
        for ajuste in ajustes:
            conexao.execute(ajuste)
        for consulta in consultas:
            if hasattr(consulta, "prepara"):
                consulta.prepara(conexao, parametros)
        passagem(conexao, consultas, parametros)
        passagens = [passagem(conexao, consultas, parametros) for _ in range(VEZES_PASSAGEM)]
    finally:
        conexao.close()
    return statistics.median(tempo for tempo, _ in passagens), passagens[0][1]


def rodada(programa, env, dados, ajustes, limite, nome, consultas):
    """The program's figures and the floor's, one right after the other."""
    saida = subprocess.run([programa, nome, str(VEZES)], env=dict(env, TRAVESSOL_DADOS=dados), check=True,
                           stdout=subprocess.PIPE, timeout=limite, text=True).stdout
    medida = json.loads(saida.strip().splitlines()[-1])
    parametros = dict(medida["escolha"], empresa=EMPRESA, em_vista=medida.get("em_vista", medida["linhas"]))
    tempo_piso, linhas_piso = piso(dados, consultas, parametros, ajustes)
    liquido = max(medida["segundos"] - medida["partida"], 0.0)
    return dict(medida, piso=tempo_piso, linhas_piso=linhas_piso,
                razao=liquido / tempo_piso if tempo_piso > 0 else None)


def mede(programa, env, dados, ajustes, limite, nomes=None):
    """One row per dialog (those named, or all): the medians of the rounds' figures."""
    resultados = []
    for nome, titulo, consultas in DIALOGOS:
        if nomes and nome not in nomes:
            continue
        try:
            rodadas = [rodada(programa, env, dados, ajustes, limite, nome, consultas) for _ in range(RODADAS)]
        except (subprocess.CalledProcessError, subprocess.TimeoutExpired) as erro:
            resultados.append({"titulo": titulo, "erro": type(erro).__name__})
            continue
        razoes = [r["razao"] for r in rodadas if r["razao"] is not None]
        resultados.append(dict(rodadas[0], titulo=titulo,
                               **{campo: statistics.median(r[campo] for r in rodadas)
                                  for campo in ("segundos", "partida", "piso")},
                               propria_kb=max(r["propria_kb"] for r in rodadas),
                               razao=statistics.median(razoes) if razoes else None))
    return resultados


def imprime(tamanho, resultados):
    print(f"\ndialogs, loja '{tamanho}' (opening = median of {VEZES} after one more, from the dialog's creation"
          " until its grid is filled and drawn; empty = the same dialog showing no rows;"
          f" pass = median of {VEZES_PASSAGEM} on one connection after one more; each the median of"
          f" {RODADAS} rounds, the ratio of the rounds' ratios)")
    cabecalho = (f"{'dialog':<20}{'rows':>8}{'pass rows':>10}{'open ms':>10}{'empty ms':>10}{'pass ms':>10}"
                 f"{'ratio':>8}{'own MB':>9}  choice")
    print(cabecalho)
    print("-" * (len(cabecalho) + 20))
    for r in resultados:
        if "erro" in r:
            print(f"{r['titulo']:<20}  failed: {r['erro']}")
            continue
        razao = "n/d" if r["razao"] is None else f"{r['razao']:.2f}"
        print(f"{r['titulo']:<20}{r['linhas']:>8}{r['linhas_piso']:>10}{r['segundos'] * 1000:>10.3f}"
              f"{r['partida'] * 1000:>10.3f}{r['piso'] * 1000:>10.3f}{razao:>8}{r['propria_kb'] / 1024:>9.1f}  {json.dumps(r['escolha'])}")
    print("ratio = (open - empty) / pass; own MB: the program's own memory with the grid filled.")


def executa(construcao, amb_env, dados, tamanho, ajustes, limite, nomes=None):
    programa = os.path.join(construcao, "platform/programs/bench-dialogos/bench-dialogos")
    if not os.path.exists(programa):
        print(f"\ndialogs: {programa} not built")
        return
    imprime(tamanho, mede(programa, amb_env, dados, ajustes, limite, nomes))


if __name__ == "__main__":
    import argparse
    import tempfile
    argumentos = argparse.ArgumentParser(description="The dialogs' table alone, over one store.")
    argumentos.add_argument("--construcao", required=True, help="Release build folder")
    argumentos.add_argument("--dados", required=True, help="the store")
    argumentos.add_argument("--limite", type=float, default=900, help="seconds allowed to one dialog")
    argumentos.add_argument("--dialogos", nargs="*", choices=[nome for nome, _, _ in DIALOGOS],
                            help="only these dialogs")
    opcoes = argumentos.parse_args()
    from bench import AJUSTES_DO_SERVIDOR
    with tempfile.TemporaryDirectory() as pasta:
        env = dict(os.environ, TRAVESSOL_REGISTRO=os.path.join(pasta, "registro.sqlite3"),
                   TRAVESSOL_TEMP=pasta, TRAVESSOL_LOG=pasta, TRAVESSOL_RAIZ=pasta)
        executa(os.path.abspath(opcoes.construcao), env, os.path.abspath(opcoes.dados),
                os.path.basename(os.path.dirname(os.path.abspath(opcoes.dados))), AJUSTES_DO_SERVIDOR, opcoes.limite,
                opcoes.dialogos)
