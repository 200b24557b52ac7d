"""The movement report's page in headless Chromium, timed, printed and read back.

From a report the bench has just made: its first page and the part that
holds a known row are opened in headless Chromium (a screenshot, which waits
for the page to be laid out and painted), timed against Chromium opening an
empty page; the part is printed to PDF and read back with pdftotext (-layout
for the text a person reads, -bbox for where each word stands), and each
amount of the known row must stand under its heading: its right edge within
two points of the heading's right edge (its last printed piece), both being
right-aligned. The known row is the first row of data of the report-line
file with a text in a left-aligned column (for the movement report, its
first title).
"""
import os
import re
import shutil
import subprocess
import tempfile
import time

# Chromium and pdftotext come from the Debian packages chromium and poppler-utils.
CHROMIUM = "chromium"
PDFTOTEXT = "pdftotext"
JANELA = "1600,1000"
TOLERANCIA_PT = 2.0  # between an amount's right edge and its heading's


def le_relatorio(caminho):
    """The visible columns (title, alignment) and the data rows (their cells,
    of the visible columns) of a report-line file."""
    colunas, visiveis, linhas = [], [], []
    with open(caminho, encoding="cp1252", newline="") as arquivo:
        for linha in arquivo.read().split("\r\n"):
            campos = linha.split("|")
            if campos[0] == "*C":
                largura = campos[2] if len(campos) > 2 else ""
                visiveis.append(largura != "0")
                if largura != "0":
                    colunas.append((campos[1], campos[3] if len(campos) > 3 else "E"))
            elif campos[0] == "D":
                celulas = campos[1:-1] if campos[-1] == "" else campos[1:]
                linhas.append([c for c, v in zip(celulas, visiveis) if v])
    return colunas, linhas


def linha_conhecida(colunas, linhas):
    """The first data row with a text in a left-aligned column: its index,
    that text (its key) and its cells."""
    for indice, celulas in enumerate(linhas):
        if celulas and celulas[0].strip().upper().startswith("TOTAL"):
            continue
        for (_, alinhamento), celula in zip(colunas, celulas):
            if alinhamento == "E" and celula.strip() and " " not in celula.strip():
                return indice, celula.strip(), celulas
    return None, None, None


def parte_com(pasta, arquivo, chave):
    """The page file that holds the key: the part that does, or the whole
    page when the report is not in parts."""
    primeira = os.path.join(pasta, arquivo + ".html")
    partes = sorted(glob_partes(pasta, arquivo), key=lambda caminho: int(caminho.rsplit(".", 2)[-2]))
    marca = f">{html_texto(chave)}<"
    for parte in partes:
        with open(parte, encoding="utf-8") as pagina:
            if marca in pagina.read():
                return parte, len(partes)
    return primeira, len(partes)


def glob_partes(pasta, arquivo):
    padrao = re.compile(re.escape(arquivo) + r"\.\d+\.html$")
    return [os.path.join(pasta, nome) for nome in os.listdir(pasta) if padrao.match(nome)]


def html_texto(texto):
    return texto.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def chromium(perfil, *argumentos, limite):
    """Runs headless Chromium; its time in seconds, or None past `limite`."""
    comando = [CHROMIUM, "--headless", "--disable-gpu", f"--user-data-dir={perfil}", *argumentos]
    if os.geteuid() == 0:
        comando.insert(1, "--no-sandbox")
    inicio = time.perf_counter()
    try:
        subprocess.run(comando, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=limite, check=True)
    except subprocess.TimeoutExpired:
        return None
    return time.perf_counter() - inicio


def abre(pasta, endereco, limite):
    with tempfile.TemporaryDirectory(dir=pasta) as perfil:
        return chromium(perfil, f"--window-size={JANELA}", f"--screenshot={os.path.join(perfil, 'tela.png')}",
                        endereco, limite=limite)


def imprime(pasta, pagina, pdf, limite):
    with tempfile.TemporaryDirectory(dir=pasta) as perfil:
        return chromium(perfil, "--no-pdf-header-footer", f"--print-to-pdf={pdf}", f"file://{pagina}",
                        limite=limite)


PALAVRA = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>')


def palavras_por_pagina(pdf):
    """Each printed page's words: (xMin, yMin, xMax, text)."""
    caixas = subprocess.run([PDFTOTEXT, "-bbox", pdf, "-"], capture_output=True, check=True, text=True).stdout
    paginas = []
    for pagina in caixas.split("<page ")[1:]:
        paginas.append([(float(x0), float(y0), float(x1), desfaz_html(texto))
                        for x0, y0, x1, texto in PALAVRA.findall(pagina)])
    return paginas


def desfaz_html(texto):
    return texto.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"').replace("&amp;", "&")


def confere_valores(colunas, celulas, chave, proxima, paginas):
    """The known row's amounts that stand under their headings, and those
    that do not. The row's bands run from its key's line to the next row's
    key (or the end of that page); the headings are read on the first page,
    since Chromium repeats no heading rows as tall as a wide report's (the
    bands of a row stand at the same places on every page)."""
    onde = [(p, y0) for p, palavras in enumerate(paginas) for x0, y0, x1, texto in palavras if texto == chave]
    if len(onde) != 1:
        return [], [f"the key {chave} printed {len(onde)} times"]
    pagina, topo = onde[0]
    fundo = min([y0 for x0, y0, x1, texto in paginas[pagina] if proxima and texto == proxima and y0 > topo] or [1e9])
    da_linha = [w for w in paginas[pagina] if topo - 1 <= w[1] < fundo]
    # On the known row's own page, the headings above it; else the first
    # page's words, which the heading rows open.
    cabecalho = paginas[0] if pagina > 0 else [w for w in paginas[0] if w[1] < topo - 1]
    sob, fora = [], []
    for (titulo, alinhamento), valor in zip(colunas, celulas):
        if alinhamento != "D" or not valor.strip():
            continue
        # A heading narrower than its words breaks inside one: its last
        # printed piece ends the title.
        final = "".join(titulo.split())
        achados = [w for w in da_linha if w[3] == valor.strip()]
        alinhado = any(abs(t[2] - w[2]) < TOLERANCIA_PT and t[3] and final.endswith(t[3])
                       for w in achados for t in cabecalho)
        (sob if alinhado else fora).append(f"{titulo}={valor}")
    return sob, fora


def confere(pasta, arquivo, limite=600):
    """Opens, prints and reads back the page of the report `arquivo` in
    `pasta`; a dict of the times and the result."""
    for programa in (CHROMIUM, PDFTOTEXT):
        if shutil.which(programa) is None:
            raise RuntimeError(f"{programa} not found: the Debian packages chromium and poppler-utils install it")
    colunas, linhas = le_relatorio(os.path.join(pasta, arquivo))
    indice, chave, celulas = linha_conhecida(colunas, linhas)
    if chave is None:
        raise RuntimeError(f"{arquivo}: no row with a key")
    _, proxima, _ = linha_conhecida(colunas, linhas[indice + 1:])
    parte, partes = parte_com(pasta, arquivo, chave)
    primeira = os.path.join(pasta, arquivo + ".html")
    resultado = {"partes": partes, "parte": os.path.basename(parte), "chave": chave,
                 "bytes_parte": os.path.getsize(parte), "linhas_parte": contar_linhas(parte)}
    trabalho = tempfile.mkdtemp(prefix="pagina-", dir=pasta)
    try:
        resultado["vazia"] = abre(trabalho, "about:blank", limite)
        resultado["abre_primeira"] = abre(trabalho, "file://" + primeira, limite)
        resultado["abre_parte"] = abre(trabalho, "file://" + parte, limite)
        pdf = os.path.join(trabalho, "parte.pdf")
        resultado["imprime_parte"] = imprime(trabalho, parte, pdf, limite)
        if resultado["imprime_parte"] is None or not os.path.exists(pdf):
            resultado.update(paginas_pdf=0, sob=[], fora=["not printed"], texto="")
            return resultado
        texto = subprocess.run([PDFTOTEXT, "-layout", pdf, "-"], capture_output=True, check=True,
                               text=True).stdout
        resultado["paginas_pdf"] = texto.count("\f")
        resultado["texto"] = trecho(texto, chave)
        resultado["sob"], resultado["fora"] = confere_valores(colunas, celulas, chave, proxima,
                                                               palavras_por_pagina(pdf))
        if chave not in texto:
            resultado["fora"].append(f"the key {chave} not in pdftotext -layout's text")
    finally:
        shutil.rmtree(trabalho, ignore_errors=True)
    return resultado


def contar_linhas(pagina):
    with open(pagina, encoding="utf-8") as arquivo:
        return sum(1 for linha in arquivo if linha.startswith("<tr"))


def trecho(texto, chave, antes=0, depois=6):
    """The lines of pdftotext -layout's text from the key's line on."""
    linhas = texto.split("\n")
    for i, linha in enumerate(linhas):
        if chave in linha:
            return "\n".join(linhas[max(0, i - antes):i + depois])
    return ""


def segundos(valor):
    return "n/d" if valor is None else f"{valor:.1f} s"


def imprime_resultado(tamanho, nome, resultado):
    print(f"\npage of '{nome}' at {tamanho} in headless Chromium: {resultado['partes']} parts;"
          f" the known row {resultado['chave']} in {resultado['parte']}"
          f" ({resultado['linhas_parte']} rows, {resultado['bytes_parte'] / 1e6:.1f} MB)")
    print(f"  Chromium on an empty page  {segundos(resultado['vazia'])}")
    print(f"  first page opened          {segundos(resultado['abre_primeira'])}")
    print(f"  part opened                {segundos(resultado['abre_parte'])}")
    print(f"  part printed               {segundos(resultado['imprime_parte'])}"
          f" ({resultado['paginas_pdf']} PDF pages)")
    ok = resultado["sob"] and not resultado["fora"]
    print(f"  known row's amounts under their headings: {len(resultado['sob'])} of"
          f" {len(resultado['sob']) + len(resultado['fora'])} -> {'OK' if ok else 'FAILED'}")
    for falha in resultado["fora"][:10]:
        print(f"    not under its heading: {falha}")
    if resultado.get("texto"):
        print("  pdftotext -layout, from the known row's line:")
        for linha in resultado["texto"].split("\n"):
            print("    " + linha.rstrip()[:160])
    return ok
