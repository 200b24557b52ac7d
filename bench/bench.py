#!/usr/bin/env python3
"""Benchmark of the reports of VEDROL through the real server and socket.

For each report: the time of a cold call (server freshly started; the OS
file cache is not dropped) and of a warm one (second call to the running
server), the time of one plain SQLite pass over the rows the report reads,
their ratio, the server's peak memory and the SHA-256 of the report-line
file. The store is made once per size under build/bench/<size>/ by the
demo generator (fixed seed) and reused.
"""
import argparse
import glob
import hashlib
import os
import signal
import sqlite3
import subprocess
import sys
import time

# The register listing reads every customer/supplier of the company, their
# titles with settlements, the third-party cheques and their entries.
PASSAGEM_CADASTRO = [
    "SELECT codigo, pessoa, endereco, textos FROM cfrt WHERE empresa = :empresa",
    "SELECT titulo.mesano, titulo.numero, titulo.imagem, baixa.imagem FROM cfrt"
    " JOIN titulo ON titulo.empresa = cfrt.empresa AND titulo.pessoa = cfrt.codigo"
    " LEFT JOIN baixa ON baixa.empresa = titulo.empresa AND baixa.mesano = titulo.mesano"
    " AND baixa.numero = titulo.numero WHERE cfrt.empresa = :empresa",
    "SELECT imagem FROM cheque_terceiro WHERE empresa = :empresa",
    "SELECT mesano, numero, imagem FROM lancamento WHERE empresa = :empresa"
    " AND pessoa IN (SELECT codigo FROM cfrt WHERE empresa = :empresa)",
]

RELATORIOS = [
    # (name, code, output file, extra fields, floor queries)
    ("Cadastro CFRT", 22, "cadastro-clientes.txt",
     ["iDataInicial=01/01/2026", "iDataFinal=30/11/2026"], PASSAGEM_CADASTRO),
]

EMPRESA = "DEMO"  # stored as a blob


class Ambiente:
    def __init__(self, raiz, construcao, tamanho):
        self.construcao = construcao
        self.pasta = os.path.join(raiz, "build", "bench", tamanho)
        self.tamanho = tamanho
        for sub in ("relatorios", "log", "temp", "unidades"):
            os.makedirs(os.path.join(self.pasta, sub), exist_ok=True)
        self.dados = os.path.join(self.pasta, "dados.sqlite3")
        self.env = dict(os.environ)
        self.env.update({
            "TRAVESSOL_REGISTRO": os.path.join(self.pasta, "registro.sqlite3"),
            "TRAVESSOL_DADOS": self.dados,
            "TRAVESSOL_RAIZ": os.path.join(self.pasta, "unidades"),
            "TRAVESSOL_LOG": os.path.join(self.pasta, "log"),
            "TRAVESSOL_TEMP": os.path.join(self.pasta, "temp"),
            "TRAVESSOL_SOCKETS": os.path.join(self.pasta, "soquetes"),
            "TRAVESSOL_MODULOS": os.path.join(construcao, "platform/programs/mirdosa"),
        })
        self.env.pop("NOTIFY_SOCKET", None)
        self.env.pop("TRAVESSOL_SERVICO", None)
        self.vedrol = os.path.join(construcao, "reportserver/server/VEDROL")
        self.cliente = os.path.join(construcao, "platform/programs/vedrol-cliente/vedrol-cliente")

    def executa(self, *args, env=None, limite=None):
        subprocess.run(args, env=env or self.env, check=True, stdout=subprocess.DEVNULL, timeout=limite)

    def garante_loja(self):
        gera = os.path.join(self.construcao, "platform/servers/gera_demo")
        if os.path.exists(self.dados) and os.path.getmtime(self.dados) >= os.path.getmtime(gera):
            return
        for resto in ("", "-wal", "-shm"):
            if os.path.exists(self.dados + resto):
                os.remove(self.dados + resto)
        print(f"gerando a loja '{self.tamanho}' em {self.dados} ...", file=sys.stderr)
        self.executa(gera, "--tamanho", self.tamanho, "--saida", self.dados)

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


def pico_memoria_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for linha in status:
            if linha.startswith("VmHWM:"):
                return int(linha.split()[1])
    return 0


def espera_socket(pasta, processo, limite=30.0):
    fim = time.monotonic() + limite
    while time.monotonic() < fim:
        if processo.poll() is not None:
            raise RuntimeError(f"VEDROL ended at start (status {processo.returncode})")
        if glob.glob(os.path.join(pasta, "*.sock")):
            return
        time.sleep(0.02)
    raise RuntimeError("VEDROL did not open its socket")


def passagem_sqlite(dados, consultas):
    conexao = sqlite3.connect(f"file:{dados}?mode=ro", uri=True)
    try:
        inicio = time.perf_counter()
        linhas = 0
        for consulta in consultas:
            for _ in conexao.execute(consulta, {"empresa": EMPRESA.encode()}):
                linhas += 1
        return time.perf_counter() - inicio, linhas
    finally:
        conexao.close()


def mede(amb, limite, nome, codigo, arquivo, extras, consultas):
    saida = os.path.join(amb.pasta, "relatorios", arquivo)
    pedido = [amb.cliente, f"cCodigoRelatorio={codigo}", "cTipoRelatorio=0", f"bsEmpresa={EMPRESA}",
              "iUsuario=1", "lNumeroSessao=1", "bsRazaoSocial=Demonstração Comercial Ltda.",
              f"bsArquivo={arquivo}", *extras]

    def chama():
        for velho in (saida, saida + ".html"):
            if os.path.exists(velho):
                os.remove(velho)
        inicio = time.perf_counter()
        try:
            amb.executa(*pedido, limite=limite)
        except subprocess.TimeoutExpired:
            return None
        return time.perf_counter() - inicio

    # The socket folder is the bench's own: a socket left by a stopped run goes.
    for velho in glob.glob(os.path.join(amb.env["TRAVESSOL_SOCKETS"], "*.sock")):
        os.remove(velho)
    env = dict(amb.env, TRAVESSOL_SERVICO="VEDROL")
    servidor = subprocess.Popen([amb.vedrol], env=env, stdout=subprocess.DEVNULL)
    try:
        espera_socket(amb.env["TRAVESSOL_SOCKETS"], servidor)
        frio = chama()
        hash_frio = sha256(saida) if frio is not None else None
        quente = chama() if frio is not None else None
        hash_quente = sha256(saida) if quente is not None else None
        pico = pico_memoria_kb(servidor.pid)
    finally:
        servidor.send_signal(signal.SIGTERM)
        try:
            servidor.wait(timeout=30)
        except subprocess.TimeoutExpired:
            servidor.kill()
            servidor.wait()
    if hash_quente is not None and hash_frio != hash_quente:
        raise RuntimeError(f"{nome}: cold and warm outputs differ")
    piso, linhas = passagem_sqlite(amb.dados, consultas)
    return {"nome": nome, "codigo": codigo, "linhas": linhas, "frio": frio, "quente": quente,
            "piso": piso, "razao": quente / piso if quente is not None and piso > 0 else None,
            "chamadas": "n/d", "pico_mb": pico / 1024, "hash": hash_quente or "n/d"}


def segundos(valor, formato):
    return "timeout" if valor is None else format(valor, formato)


def imprime(tamanho, limite, resultados):
    print(f"\nbench: loja '{tamanho}' (cold = server freshly started, OS cache not dropped)")
    cabecalho = (f"{'report':<16}{'code':>5}{'rows':>10}{'cold s':>10}{'warm s':>10}{'pass s':>10}"
                 f"{'warm/pass':>10}{'calls/key':>10}{'peak MB':>9}  sha256")
    print(cabecalho)
    print("-" * (len(cabecalho) + 58))
    for r in resultados:
        print(f"{r['nome']:<16}{r['codigo']:>5}{r['linhas']:>10}{segundos(r['frio'], '.3f'):>10}{segundos(r['quente'], '.3f'):>10}"
              f"{r['piso']:>10.3f}{segundos(r['razao'], '.2f'):>10}{r['chamadas']:>10}{r['pico_mb']:>9.1f}  {r['hash']}")
    print("calls/key: n/d - the servers' call log cannot be switched on by a setting.")
    print(f"timeout: a call longer than {limite:g} s was stopped; its output has no hash.")


def main():
    argumentos = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumentos.add_argument("--tamanho", default="large", choices=["tiny", "demo", "large"])
    argumentos.add_argument("--construcao", required=True, help="Release build folder")
    argumentos.add_argument("--limite", type=float, default=900, help="seconds allowed to one call")
    opcoes = argumentos.parse_args()
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    amb = Ambiente(raiz, os.path.abspath(opcoes.construcao), opcoes.tamanho)
    amb.garante_loja()
    amb.registra()
    imprime(opcoes.tamanho, opcoes.limite, [mede(amb, opcoes.limite, *relatorio) for relatorio in RELATORIOS])


if __name__ == "__main__":
    main()
