/*
 * Exercises a file of fixed-size records from outside: a test seeds or creates a file, works on it
 * through CArquivoRegistro, then compares return codes, the bytes left on disk and the error note
 * kept in the registry. An opening with a mode letter and a record size comes before reads and
 * writes, and a failed one leaves the object closed. Records are numbered from 0, and a newly
 * created file already holds a zeroed record 0, so appended data starts at 1. Creation may also
 * enter the name in a catalogue file in the same folder, which then blocks a second creation.
 */
#include "framework/CArquivoRegistro.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/CatalogoArquivos.h"
#include "framework/ErrosArquivo.h"
#include "framework/tests/AmbienteArquivos.h"
#include "framework/tests/OutroProcesso.h"
#include "win32/RegistrySession.h"

namespace {

class CArquivoRegistroTest : public AmbienteArquivos {
protected:
  // Record i of a file of `tamanho`-byte records: its number in text,
  // padded with the letter.
  static std::string Registro(int numero, int tamanho, char letra = '.') {
    // Registro(12, 6) gives "12....". The resize also cuts, so a size smaller than the digits
    // would lose the end of the number and make records look alike.
    std::string registro = std::to_string(numero);
    registro.resize(static_cast<std::size_t>(tamanho), letra);
    return registro;
  }
  // A file of `quantos` records numbered from 0.
  void CriaArquivoDeRegistros(const std::string& nome, int quantos, int tamanho) const {
    // Records are laid end to end with no header or separator, so record i starts at byte i *
    // tamanho.
    std::string bytes;
    for (int numero = 0; numero < quantos; ++numero) bytes += Registro(numero, tamanho);
    GravaBytes(nome, bytes);
  }
  static std::string Le(CArquivoRegistro& arquivo, LONG numero, int tamanho, int* codigo = nullptr) {
    // LeRegistro receives no length, so `tamanho` must be at least the record size given when the
    // file was opened, or the read would run past this buffer. A caller that passes no `codigo`
    // drops the result, and a failure then shows up just as unexpected contents.
    std::string lido(static_cast<std::size_t>(tamanho), '\0');
    const int resultado = arquivo.LeRegistro(numero, lido.data());
    if (codigo) *codigo = resultado;
    return lido;
  }
  static std::string RegistroDoCatalogo(const std::string& nome) {
    // The rest of the entry is zero bytes, not blanks. The case is kept as given, so a test can
    // seed a lower-case entry.
    std::string registro = nome;
    registro.resize(TAMANHO_REGISTRO_CATALOGO, '\0');
    return registro;
  }
};

TEST_F(CArquivoRegistroTest, ArquivoCriadoTemCabecalhoZeradoEOsRegistrosAcrescentadosComecamEm1) {
  // Created in 'C', a reopening in 'C' cut the header record it had just written.
  for (const char modo : {'G', 'C'}) {
    SCOPED_TRACE(modo);
    const std::string nome = std::string("NOVO") + modo + ".DAT";
    CArquivoRegistro arquivo;
    // The file stays open after creation, so the appends below go through the same object without
    // a call to Abre.
    ASSERT_EQ(arquivo.CriaArquivo(Caminho(nome).c_str(), modo, 8, FALSE), 0);
    // Zero on entry asks for an append; on return the variable holds the number the record
    // received.
    LONG primeiro = 0;
    LONG segundo = 0;
    ASSERT_EQ(arquivo.GravaRegistro("primeiro", primeiro, 8), 0);
    ASSERT_EQ(arquivo.GravaRegistro("segundo.", segundo, 8), 0);
    EXPECT_EQ(primeiro, 1);
    EXPECT_EQ(segundo, 2);
    EXPECT_EQ(Le(arquivo, 1, 8), "primeiro");
    EXPECT_EQ(arquivo.Fecha(), 0);
    // 24 bytes in all: the 8-byte header record that creation wrote, then the two records in the
    // order they were appended.
    EXPECT_EQ(LeBytes(nome), std::string(8, '\0') + "primeirosegundo.");
  }
}

TEST_F(CArquivoRegistroTest, NumeroZeroAcrescentaENumeroDadoRegravaNoLugar) {
  CriaArquivoDeRegistros("CINCO.DAT", 5, 6);
  CArquivoRegistro arquivo;
  ASSERT_EQ(arquivo.Abre(Caminho("CINCO.DAT").c_str(), 'G', 6, FALSE), 0);
  // The file holds records 0 to 4, so the append must report 5. The variable has to be reset
  // before the next call, or that call would rewrite record 5.
  LONG numero = 0;
  ASSERT_EQ(arquivo.GravaRegistro("quinto", numero, 6), 0);
  EXPECT_EQ(numero, 5);
  // Record 2 of 6 bytes covers bytes 12 to 17; the comparison at the end shows that its neighbours
  // and the total of 36 bytes did not move.
  numero = 2;
  ASSERT_EQ(arquivo.GravaRegistro("outro2", numero, 6), 0);
  EXPECT_EQ(numero, 2);
  arquivo.Fecha();
  EXPECT_EQ(LeBytes("CINCO.DAT"),
            Registro(0, 6) + Registro(1, 6) + "outro2" + Registro(3, 6) + Registro(4, 6) + "quinto");
}

TEST_F(CArquivoRegistroTest, GravaRegistroQueComecaComByteZeroNaoEPerdido) {
  // A record whose first byte was 0 counted as empty text and was not written.
  CArquivoRegistro arquivo;
  // With creation on, the missing file is made with its 4-byte zeroed header, which is why the
  // first record written is number 1.
  ASSERT_EQ(arquivo.Abre(Caminho("VALORES.DAT").c_str(), 'G', 4, TRUE), 0);
  const BYTE valor[4] = {0, 1, 0, 0};
  LONG numero = 0;
  EXPECT_EQ(arquivo.GravaRegistro(valor, numero, 4), 0);
  EXPECT_EQ(numero, 1);
  // `numero` still holds 1 here, so a refused call that wrote anyway would damage record 1. The
  // final byte comparison covers that as well as a stray append.
  EXPECT_EQ(arquivo.GravaRegistro(nullptr, numero, 4), 1);
  EXPECT_EQ(arquivo.GravaRegistro(valor, numero, 0), 1);
  arquivo.Fecha();
  // The explicit length is needed because the literal contains zero bytes, where a plain string
  // construction would stop.
  EXPECT_EQ(LeBytes("VALORES.DAT"), std::string(4, '\0') + std::string("\0\1\0\0", 4));
}

TEST_F(CArquivoRegistroTest, JanelaDeLeituraGuarda655RegistrosDe100Bytes) {
  // 700 records make 70,000 bytes, more than one window holds. 655 records take 65,500 bytes; one
  // more would make 65,600, past 64 KiB.
  CriaArquivoDeRegistros("GRANDE.DAT", 700, 100);
  CArquivoRegistro arquivo;
  ASSERT_EQ(arquivo.Abre(Caminho("GRANDE.DAT").c_str(), 'L', 100, FALSE), 0);
  // This first read loads records 0 to 654 into the window. It must come before the outside
  // changes, since the test tells buffer from file by which version of a record comes back.
  ASSERT_EQ(Le(arquivo, 0, 100), Registro(0, 100)) << "the window starts at the record read";
  // Another program changes the records on each side of the window's edge.
  GravaBytes("GRANDE.DAT", Registro(654, 100, '*'), 654 * 100);
  // The third argument is a byte offset: 655 * 100 = 65,500 is the first byte that the loaded
  // window does not cover.
  GravaBytes("GRANDE.DAT", Registro(655, 100, '*'), 655 * 100);
  EXPECT_EQ(Le(arquivo, 654, 100), Registro(654, 100)) << "the last record of the window comes from the buffer";
  EXPECT_EQ(Le(arquivo, 655, 100), Registro(655, 100, '*')) << "the first record past it is read from the file";
  // The same record came back stale two reads earlier. The miss on 655 moved the window forward,
  // so going back one record is a miss too and fetches the changed bytes.
  EXPECT_EQ(Le(arquivo, 654, 100), Registro(654, 100, '*')) << "the window now starts at record 655";
  EXPECT_EQ(Le(arquivo, 699, 100), Registro(699, 100));
  int codigo = 0;
  // Records run from 0 to 699, so 700 is the first number past the end. Unlike a sequential read
  // at the end, this failure also leaves a note.
  Le(arquivo, 700, 100, &codigo);
  EXPECT_EQ(codigo, ERRO_ARQ_FIM);
  EXPECT_EQ(Nota("Arquivo"), "GRANDE.DAT");
}

TEST_F(CArquivoRegistroTest, LeRegistroMostraOQueOProprioObjetoGravou) {
  // Records written by the object itself were read back as they were before,
  // from the stale read window.
  CriaArquivoDeRegistros("TITULOS.DAT", 5, 10);
  CArquivoRegistro arquivo;
  ASSERT_EQ(arquivo.Abre(Caminho("TITULOS.DAT").c_str(), 'G', 10, FALSE), 0);
  // Loads a window that starts at record 2 and takes in 3 and 4, so the rewrite below hits a
  // record that is already buffered.
  ASSERT_EQ(Le(arquivo, 2, 10), Registro(2, 10));
  LONG numero = 3;
  ASSERT_EQ(arquivo.GravaRegistro("regravado3", numero, 10), 0);
  EXPECT_EQ(Le(arquivo, 3, 10), "regravado3");
  // Record 5 did not exist when the window was loaded, so this covers data added behind what was
  // buffered.
  numero = 0;
  ASSERT_EQ(arquivo.GravaRegistro("acrescido5", numero, 10), 0);
  EXPECT_EQ(Le(arquivo, 5, 10), "acrescido5");
  // GravaInicio rewrites record 0 without taking a number, because 0 passed to GravaRegistro means
  // append.
  ASSERT_EQ(arquivo.GravaInicio("cabecalho0", 10), 0);
  EXPECT_EQ(Le(arquivo, 0, 10), "cabecalho0");
}

TEST_F(CArquivoRegistroTest, PosicionaELeSequencial) {
  GravaBytes("SEQ.DAT", "0123456789abcdefghij");
  CArquivoRegistro arquivo;
  ASSERT_EQ(arquivo.Abre(Caminho("SEQ.DAT").c_str(), 'L', 10, FALSE), 0);
  // Five characters are read at most; the sixth byte stays 0 as the terminator that EXPECT_STREQ
  // needs.
  char lido[6] = {};
  LONG posicao = -1;
  EXPECT_EQ(arquivo.Posiciona('F', 0, posicao), 0);
  EXPECT_EQ(posicao, 20);
  // The read position becomes byte 15, yet `posicao` comes back as 0. Of the moves tried here, 'F'
  // is the one that reports a distance, the 20 bytes of the file.
  EXPECT_EQ(arquivo.Posiciona('P', 15, posicao), 0);
  EXPECT_EQ(posicao, 0);
  EXPECT_EQ(arquivo.LeSequencial(5, lido), 0);
  EXPECT_STREQ(lido, "fghij");
  // The previous read took bytes 15 to 19 and stopped exactly at the end without an error; the end
  // is reported by the next read, which finds nothing.
  EXPECT_EQ(arquivo.LeSequencial(1, lido), ERRO_ARQ_FIM);
  EXPECT_EQ(arquivo.Posiciona('I', 0, posicao), 0);
  EXPECT_EQ(arquivo.LeSequencial(5, lido), 0);
  EXPECT_STREQ(lido, "01234");

  // Reaching the end in a sequential read returned ERRO_ARQ_FIM but wrote no note, since a reading
  // loop ends that way.
  EXPECT_EQ(Nota("Arquivo"), "<ausente>");
  EXPECT_EQ(arquivo.Posiciona('X', 3, posicao), ERRO_ARQ_ARGUMENTO);
  EXPECT_EQ(Nota("Arquivo"), "<ausente>") << "invalid arguments are not noted";
  // Byte 20 is one past the last, so 'P' refuses it and leaves a note, although 'F' may stand
  // there. A negative position gets a different code.
  EXPECT_EQ(arquivo.Posiciona('P', 20, posicao), ERRO_ARQ_FIM);
  EXPECT_EQ(Nota("Arquivo"), "SEQ.DAT");
  EXPECT_EQ(arquivo.Posiciona('P', -1, posicao), ERRO_ARQ_POSICIONAMENTO);
}

TEST_F(CArquivoRegistroTest, CriacaoRegistraONomeNoCatalogoDaPasta) {
  // 40 characters, ten more than a catalogue entry keeps of a name.
  const std::string nome40 = "a234567890123456789012345678901234567890";
  for (const std::string& nome : {std::string("titulos.dat"), std::string("Baixas.dat"), nome40}) {
    CArquivoRegistro arquivo;
    ASSERT_EQ(arquivo.Abre(Caminho(nome).c_str(), 'G', 10, TRUE), 0) << nome;
  }
  // The catalogue starts with a 32-byte zeroed record of its own, followed by the names in order
  // of creation, in upper case and cut to 30 characters.
  EXPECT_EQ(LeBytes(NOME_CATALOGO), std::string(32, '\0') + RegistroDoCatalogo("TITULOS.DAT") +
                                        RegistroDoCatalogo("BAIXAS.DAT") +
                                        RegistroDoCatalogo("A23456789012345678901234567890"));

  // A second creation of a listed name fails and leaves the file as it is.
  GravaBytes("titulos.dat", "dados", 10);
  CArquivoRegistro outro;
  EXPECT_EQ(outro.CriaArquivo(Caminho("TITULOS.DAT").c_str(), 'G', 10, TRUE), ERRO_ARQ_NAO_ENCONTRADO);
  // "dados" was put right after the 10-byte header, so a refused creation that had truncated or
  // rewritten the file would show here.
  EXPECT_EQ(LeBytes("titulos.dat"), std::string(10, '\0') + "dados");
  // Only the first 30 characters tell names apart.
  EXPECT_EQ(outro.CriaArquivo(Caminho(nome40.substr(0, 30) + "X").c_str(), 'G', 10, TRUE), ERRO_ARQ_NAO_ENCONTRADO);
}

TEST_F(CArquivoRegistroTest, CatalogoComparaOsNomesGuardadosEmMaiusculas) {
  // Seeds an entry in lower case with no file of that name in the folder, so a refusal can come
  // from the catalogue alone.
  GravaBytes(NOME_CATALOGO, std::string(32, '\0') + RegistroDoCatalogo("antigo.dat"));
  CArquivoRegistro arquivo;
  EXPECT_EQ(arquivo.CriaArquivo(Caminho("ANTIGO.DAT").c_str(), 'G', 10, TRUE), ERRO_ARQ_NAO_ENCONTRADO);
  // The catalogue is consulted before the file is made: a refused creation must not leave an empty
  // file behind.
  EXPECT_FALSE(Existe("ANTIGO.DAT"));
  EXPECT_EQ(arquivo.CriaArquivo(Caminho("ANTIGO.DAT").c_str(), 'G', 10, FALSE), 0) << "without registering";
}

TEST_F(CArquivoRegistroTest, CriacaoSemRegistroNaoTocaOCatalogo) {
  CArquivoRegistro arquivo;
  // The last argument turns the catalogue off. The file still receives its zeroed header record,
  // so the two steps do not depend on each other.
  ASSERT_EQ(arquivo.AbreArquivo(Caminho("SOLTO.DAT").c_str(), 'G', 10, TRUE, FALSE), 0);
  EXPECT_FALSE(Existe(NOME_CATALOGO));
  EXPECT_EQ(LeBytes("SOLTO.DAT"), std::string(10, '\0'));
}

TEST_F(CArquivoRegistroTest, ArquivoSeguradoPorOutroProcessoEsgotaAs30Tentativas) {
  CriaArquivoDeRegistros("TITULOS.DAT", 3, 10);
  const std::string caminho = Caminho("TITULOS.DAT");
  OutroProcesso dono([&](const OutroProcesso::Canal& canal) {
    CArquivoRegistro arquivo;
    if (arquivo.Abre(caminho.c_str(), 'G', 10, FALSE) != 0) return false;
    // Signalled after the open has succeeded, so the parent's tries cannot begin before the file
    // is held. The wait that follows keeps the object, and with it the hold on the file, alive
    // until the parent calls Termina.
    canal.Pronto();
    canal.EsperaTermino();
    return true;
  });
  ASSERT_TRUE(dono.EsperaPronto());

  CArquivoRegistro escritor;
  EXPECT_EQ(escritor.Abre(caminho.c_str(), 'G', 10, FALSE), ERRO_ARQ_COMPARTILHAMENTO);
  // No pause follows the last try, hence 29 and not 30.
  EXPECT_EQ(Decorrido(), 29u) << "29 pauses of 1 ms between the 30 tries";
  EXPECT_EQ(Nota("Arquivo"), "TITULOS.DAT");
  EXPECT_EQ(Nota("Usuario"), "0");
  EXPECT_EQ(escritor.Fecha(), 1) << "a failed opening leaves the file closed";

  CArquivoRegistro leitor;
  ASSERT_EQ(leitor.Abre(caminho.c_str(), 'L', 10, FALSE), 0) << "readers share with the writer";
  EXPECT_EQ(Le(leitor, 2, 10), Registro(2, 10));

  // The other process has to be gone before the next opening, which also shows that an object
  // whose opening failed can be used again.
  ASSERT_TRUE(dono.Termina());
  EXPECT_EQ(escritor.Abre(caminho.c_str(), 'G', 10, FALSE), 0);
}

TEST_F(CArquivoRegistroTest, FalhasDeAberturaDevolvemSeuCodigo) {
  struct Caso {
    const char* nome;
    const char* caminho;
    char modo;
    LONG tamanhoRegistro;
    BOOL cria;
    int esperado;
    const char* nota;  // "Arquivo" of the note afterwards
  };
  // Bad arguments are refused before the file system is touched and leave no note; a missing file
  // or folder does leave one, holding the name without its path. Mode 'C' creates even with `cria`
  // FALSE, so its failure here is the folder and not the file.
  const Caso casos[] = {
      {"caminho vazio", "", 'G', 10, TRUE, ERRO_ARQ_ARGUMENTO, "<ausente>"},
      {"modo em branco", "C:\\Dados\\A.DAT", ' ', 10, TRUE, ERRO_ARQ_ARGUMENTO, "<ausente>"},
      {"modo desconhecido", "C:\\Dados\\A.DAT", 'X', 10, TRUE, ERRO_ARQ_ARGUMENTO, "<ausente>"},
      {"registro sem tamanho", "C:\\Dados\\A.DAT", 'C', 0, TRUE, ERRO_ARQ_ARGUMENTO, "<ausente>"},
      {"arquivo ausente", "C:\\Dados\\FALTA.DAT", 'G', 10, FALSE, ERRO_ARQ_NAO_ENCONTRADO, "FALTA.DAT"},
      {"ausente para leitura", "C:\\Dados\\FALTA.DAT", 'L', 10, FALSE, ERRO_ARQ_NAO_ENCONTRADO, "FALTA.DAT"},
      {"pasta ausente", "C:\\Nada\\ARQ.DAT", 'G', 10, FALSE, ERRO_ARQ_CAMINHO, "ARQ.DAT"},
      {"pasta ausente, criando", "C:\\Nada\\ARQ.DAT", 'G', 10, TRUE, ERRO_ARQ_CAMINHO, "ARQ.DAT"},
      {"pasta ausente em C", "C:\\Nada\\ARQ.DAT", 'C', 10, FALSE, ERRO_ARQ_CAMINHO, "ARQ.DAT"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // A registry of its own for every case, so that a note left by one cannot satisfy or spoil the
    // check of the next.
    TemporaryRegistry registro;
    CArquivoRegistro arquivo;
    EXPECT_EQ(arquivo.Abre(caso.caminho, caso.modo, caso.tamanhoRegistro, caso.cria), caso.esperado);
    EXPECT_EQ(Nota("Arquivo"), caso.nota);
    EXPECT_EQ(arquivo.Fecha(), 1);
  }
  // Three refused cases name A.DAT with creation on; none of them may have made it.
  EXPECT_FALSE(Existe("A.DAT"));
}

TEST_F(CArquivoRegistroTest, GravarEmArquivoAbertoSoParaLeituraNegaAcessoSemPausas) {
  GravaBytes("LEITURA.DAT", std::string(10, '\0'));
  CArquivoRegistro arquivo;
  ASSERT_EQ(arquivo.Abre(Caminho("LEITURA.DAT").c_str(), 'L', 10, FALSE), 0);
  LONG numero = 0;
  EXPECT_EQ(arquivo.GravaRegistro("0123456789", numero, 10), ERRO_ARQ_ACESSO_NEGADO);
  EXPECT_EQ(arquivo.GravaInicio("0123456789", 10), ERRO_ARQ_ACESSO_NEGADO);
  // Denied access is final and returns at once, while a sharing conflict is tried again with
  // pauses. Retrying here would just delay the caller.
  EXPECT_EQ(Decorrido(), 0u);
  EXPECT_EQ(Nota("Arquivo"), "LEITURA.DAT");
  EXPECT_EQ(LeBytes("LEITURA.DAT"), std::string(10, '\0'));
}

TEST_F(CArquivoRegistroTest, FechaDizSeHaviaArquivoAberto) {
  CArquivoRegistro arquivo;
  EXPECT_EQ(arquivo.Fecha(), 1);
  // Mode 'C' makes the missing file although the last argument is FALSE; in mode 'G' the same call
  // would return ERRO_ARQ_NAO_ENCONTRADO.
  ASSERT_EQ(arquivo.Abre(Caminho("F.DAT").c_str(), 'C', 10, FALSE), 0);
  EXPECT_EQ(arquivo.Fecha(), 0);
  EXPECT_EQ(arquivo.Fecha(), 1);
  int codigo = 0;
  Le(arquivo, 0, 10, &codigo);
  EXPECT_EQ(codigo, ERRO_ARQ_OUTRO) << "reading a closed file";
}

TEST_F(CArquivoRegistroTest, NotaDeErroNoRegistro) {
  CArquivoRegistro arquivo;
  EXPECT_EQ(arquivo.Abre(Caminho("NOTADO.DAT").c_str(), 'G', 10, FALSE), ERRO_ARQ_NAO_ENCONTRADO);
  EXPECT_EQ(Nota("Arquivo"), "NOTADO.DAT");
  EXPECT_EQ(Nota("Usuario"), "0");
  EXPECT_EQ(arquivo.GravaErro('X'), ERRO_ARQ_ARGUMENTO);

  // Opening another file in 'C' keeps the note; the noted one clears it.
  CArquivoRegistro outro;
  ASSERT_EQ(outro.Abre(Caminho("OUTRO.DAT").c_str(), 'C', 10, FALSE), 0);
  EXPECT_EQ(Nota("Arquivo"), "NOTADO.DAT");
  // The name has to match the noted one for the note to be cleared. Clearing stores a single blank
  // in place of the name, so the value still exists and does not read as "<ausente>".
  ASSERT_EQ(arquivo.Abre(Caminho("NOTADO.DAT").c_str(), 'C', 10, FALSE), 0);
  EXPECT_EQ(Nota("Arquivo"), " ");
  EXPECT_EQ(Nota("Usuario"), "0");
}

TEST_F(CArquivoRegistroTest, NotaSemChaveDevolve16217) {
  // The store cannot be opened: its folder would lie under a plain file.
  GravaBytes("ARQUIVO", "x");
  {
    VariavelAmbiente semRegistro("TRAVESSOL_REGISTRO", (ArquivoLinux("ARQUIVO") + "/registro.sqlite3").c_str());
    // The session is shared by the whole process and may already have its store open, so it is
    // reset to make it look at the changed variable.
    RegistrySession::Process().Reset();
    CArquivoRegistro arquivo;
    EXPECT_EQ(arquivo.GravaErro('A'), ERRO_ARQ_CHAVE_ERROS);
    // The note cannot be written, but the caller still gets the code of the opening itself, not
    // that of the failed note.
    EXPECT_EQ(arquivo.Abre(Caminho("FALTA.DAT").c_str(), 'G', 10, FALSE), ERRO_ARQ_NAO_ENCONTRADO);
  }
  // Runs after `semRegistro` has gone out of scope, so that later tests do not inherit a session
  // tied to the unusable path.
  RegistrySession::Process().Reset();
}

}  // namespace
