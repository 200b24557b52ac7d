/*
 * Checks how CArquivoRegistro marks a folder as busy, under two schemes. The old one keeps the
 * mark number and user as two bytes in a file per module; the new one, switched on by
 * marcanovo.dat in the folder, uses a file per mark number. A second process takes the mark and
 * reports ready, the test tries to take it and checks the error and the time waited, then lets the
 * holder finish and tries again.
 */
#include "framework/MarcaArquivo.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/CArquivoRegistro.h"
#include "framework/ErrosArquivo.h"
#include "framework/tests/AmbienteArquivos.h"
#include "framework/tests/OutroProcesso.h"
#include "win32/HResult.h"

namespace {

// The old scheme applies until a test calls UsaEsquemaNovo.
class MarcaArquivoTest : public AmbienteArquivos {
protected:
  // Switches the folder to the new scheme.
  void UsaEsquemaNovo() const { m_pasta.CriaArquivo("c/Dados/PQ/marcanovo.dat", ""); }
  // Layout of the old mark file: mark number first, then user; two zeros mean free.
  static std::string Bytes(BYTE numero, BYTE usuario) {
    return std::string{static_cast<char>(numero), static_cast<char>(usuario)};
  }
};

// The numbers without a message lie beside known ones, such as 24 between 23 and 25, or 214 after
// 213, so a range one too wide is caught.
TEST(CodigoMarcaOcupada, NumeroDaMensagemDaOperacaoQueSeguraAPasta) {
  const struct {
    BYTE marca;
    int codigo;
  } casos[] = {
      {1, 16225}, {5, 16268}, {8, 16306}, {9, 16357},   {10, 80021},  {23, 80233},
      {25, 996},  {30, 316571}, {50, 243612}, {200, 32000}, {213, 32131},
      {0, ERRO_ARQ_MARCA_DESCONHECIDA},  {24, ERRO_ARQ_MARCA_DESCONHECIDA}, {31, ERRO_ARQ_MARCA_DESCONHECIDA},
      {214, ERRO_ARQ_MARCA_DESCONHECIDA}, {255, ERRO_ARQ_MARCA_DESCONHECIDA},
  };
  for (const auto& caso : casos) EXPECT_EQ(CodigoMarcaOcupada(caso.marca), caso.codigo) << int{caso.marca};
}

// The module is matched without regard to case, and an unknown, empty or null one shares the YH
// file. PastaComBarra adds a backslash only where there is none.
TEST(ArquivoMarcaAntiga, CadaModuloComSeuArquivo) {
  const struct {
    const char* modulo;
    const char* arquivo;
  } casos[] = {
      {"ZR", "C:\\Dados\\ZRCMARCA.DAT"}, {"PQ", "C:\\Dados\\PQCMARCA.DAT"}, {"yk", "C:\\Dados\\YKCMARCA.DAT"},
      {"AB", "C:\\Dados\\YHCMARCA.DAT"}, {nullptr, "C:\\Dados\\YHCMARCA.DAT"}, {"", "C:\\Dados\\YHCMARCA.DAT"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(ArquivoMarcaAntiga(PastaComBarra("C:\\Dados"), caso.modulo), caso.arquivo)
        << (caso.modulo ? caso.modulo : "(null)");
  }
  EXPECT_EQ(ArquivoMarcaNova(PastaComBarra("C:\\Dados\\"), 17), "C:\\Dados\\XXMARCA17.DAT");
}

TEST_F(MarcaArquivoTest, EsquemaNovoEsperaOutroProcessoPor50Segundos) {
  UsaEsquemaNovo();
  // The holder reports ready only after it has the mark, and keeps it until told to finish.
  // Without that order the test could take the mark first.
  OutroProcesso dono([](const OutroProcesso::Canal& canal) {
    CArquivoRegistro arquivo;
    if (arquivo.MarcaArquivo("C:\\Dados", 5, 1, "ZR") != 0) return false;
    canal.Pronto();
    canal.EsperaTermino();
    arquivo.DesmarcaArquivo();
    return true;
  });
  ASSERT_TRUE(dono.EsperaPronto());
  EXPECT_TRUE(Existe("XXMARCA5.DAT"));

  CArquivoRegistro arquivo;
  // 16268 is the message of mark 5, the one being held.
  EXPECT_EQ(arquivo.MarcaArquivo("C:\\Dados", 5, 2, "ZR"), 16268);
  // The refusal must come after the full 50 seconds, with less than 40 ms to spare.
  EXPECT_GT(Decorrido(), 49999u);
  EXPECT_LT(Decorrido(), 50000u + 40u);
  EXPECT_EQ(arquivo.MarcaArquivo("C:\\Dados\\", 6, 2, "ZR"), 0) << "another mark number is another file";
  arquivo.DesmarcaArquivo();

  ASSERT_TRUE(dono.Termina());
  const DWORD antes = Decorrido();
  EXPECT_EQ(arquivo.MarcaArquivo("C:\\Dados", 5, 2, "ZR"), 0);
  EXPECT_EQ(Decorrido(), antes) << "a free mark is taken at once";
  // The object still holds mark 5 from the call above, so a second mark is refused even though
  // mark 6 is free.
  EXPECT_EQ(arquivo.MarcaArquivo("C:\\Dados", 6, 2, "ZR"), ERRO_ARQ_MARCA_DESCONHECIDA) << "one mark per object";
}

TEST_F(MarcaArquivoTest, EsquemaAntigoSeguradoPorOutroProcesso) {
  OutroProcesso dono([](const OutroProcesso::Canal& canal) {
    CArquivoRegistro arquivo;
    if (arquivo.MarcaArquivo("C:\\Dados", 4, 9, "ZR") != 0) return false;
    canal.Pronto();
    canal.EsperaTermino();
    arquivo.DesmarcaArquivo();
    return true;
  });
  ASSERT_TRUE(dono.EsperaPronto());
  EXPECT_EQ(LeBytes("ZRCMARCA.DAT"), Bytes(4, 9));

  CArquivoRegistro arquivo;
  // The code comes from the mark found in the file, 4, not from the 2 asked for here.
  EXPECT_EQ(arquivo.MarcaArquivo("C:\\Dados", 2, 3, "ZR"), 16250) << "the busy code of the holder's mark 4";
  // There is no wait after the last look, so 90 looks make 89 waits, or 178 ms.
  EXPECT_EQ(Decorrido(), 89u * 2u) << "90 looks, 2 ms apart";
  EXPECT_EQ(Nota("Usuario"), "9");
  EXPECT_EQ(Nota("Arquivo"), " ");
  EXPECT_EQ(arquivo.MarcaArquivo("C:\\Dados", 2, 3, "KZ"), 0) << "another module has its own file";
  arquivo.DesmarcaArquivo();

  ASSERT_TRUE(dono.Termina());
  // Releasing clears both bytes but leaves the file in place.
  EXPECT_EQ(LeBytes("ZRCMARCA.DAT"), Bytes(0, 0));
  EXPECT_EQ(arquivo.MarcaArquivo("C:\\Dados", 2, 3, "ZR"), 0);
  EXPECT_EQ(LeBytes("ZRCMARCA.DAT"), Bytes(2, 3));
}

TEST_F(MarcaArquivoTest, MarcaLiberadaQuandoODonoEDestruidoSemDesmarcar) {
  // The old scheme's holder closed its file without clearing the bytes, and
  // the folder stayed marked for everyone.
  for (const bool novo : {false, true}) {
    SCOPED_TRACE(novo ? "new scheme" : "old scheme");
    if (novo) UsaEsquemaNovo();
    {
      // The inner block ends the holder's life without a call to DesmarcaArquivo, so its
      // destructor has to free the mark.
      CArquivoRegistro dono;
      ASSERT_EQ(dono.MarcaArquivo("C:\\Dados", 3, 7, nullptr), 0);
    }
    if (!novo) {
      EXPECT_EQ(LeBytes("YHCMARCA.DAT"), Bytes(0, 0));
    }
    const DWORD antes = Decorrido();
    CArquivoRegistro outro;
    EXPECT_EQ(outro.MarcaArquivo("C:\\Dados", 3, 8, nullptr), 0);
    EXPECT_EQ(Decorrido(), antes);
  }
}

// No process holds this file, yet its bytes still name mark 3 and user 7. The caller gets an error
// and the user's number, and the bytes are not overwritten.
TEST_F(MarcaArquivoTest, MarcaAntigaDeixadaMarcadaDevolveODono) {
  GravaBytes("YHCMARCA.DAT", Bytes(3, 7));
  CArquivoRegistro arquivo;
  EXPECT_EQ(arquivo.MarcaArquivo("C:\\Dados", 1, 2, "XX"), ERRO_ARQ_MARCA_DE_OUTRO);
  EXPECT_EQ(Nota("Usuario"), "7");
  EXPECT_EQ(Nota("Arquivo"), " ");
  EXPECT_EQ(LeBytes("YHCMARCA.DAT"), Bytes(3, 7));
}

TEST_F(MarcaArquivoTest, MarcaAntigaEmPastaInexistenteNaoEsperaParaSempre) {
  // The mark file could not be created and the loop tried again without end.
  CArquivoRegistro arquivo;
  // A folder that does not exist is reported with the system's own error, while an empty or null
  // folder is an argument error.
  EXPECT_EQ(arquivo.MarcaArquivo("C:\\Nada", 1, 2, "ZR"), MakeHResult(0x80070000u + ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(arquivo.MarcaArquivo("", 1, 2, "ZR"), ERRO_ARQ_ARGUMENTO);
  EXPECT_EQ(arquivo.MarcaArquivo(nullptr, 1, 2, "ZR"), ERRO_ARQ_ARGUMENTO);
}

}  // namespace
