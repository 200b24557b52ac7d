#include "brastiel/ModeloRelatorio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "brastiel/ArquivoRelatorio.h"
#include "brastiel/LinhasEscritas.h"
#include "brastiel/tests/SaidaEmPedacos.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

DetalheRelatorio Declara(WORD campo) {
  DetalheRelatorio detalhe;
  detalhe.campo = campo;
  detalhe.tipo = 1;
  detalhe.tamanho = 2;
  return detalhe;
}

// Values handed outside the usual order are kept, never dropped.
TEST(ModeloRelatorio, ChamadasForaDeOrdemNaoPerdemNada) {
  ModeloRelatorio modelo;
  modelo.InicializaLinhaSubordinada();  // no main line yet
  modelo.AdicionaSubordinada("s", 1);
  modelo.Adiciona("a", 1);  // no InicializaLinha
  modelo.FinalizaLinha();
  modelo.SetTextoComplementarDaLinha("depois");
  modelo.InicializaLinha();
  modelo.Adiciona("b", 1);
  modelo.InicializaLinha();  // the open line ends
  modelo.Adiciona(nullptr, 4);
  ASSERT_EQ(modelo.Linhas().size(), 4u);
  EXPECT_EQ(modelo.Linhas()[0].subordinadas.at(0).celulas.at(0).bytes, "s");
  EXPECT_EQ(modelo.Linhas()[1].celulas.at(0).bytes, "a");
  EXPECT_EQ(modelo.Linhas()[1].textoComplementar, "depois");
  EXPECT_EQ(modelo.Linhas()[2].celulas.at(0).bytes, "b");
  EXPECT_EQ(modelo.Linhas()[3].celulas.at(0).bytes, "");
}

// A text handed at the full width of its field keeps only its text; a
// binary value keeps all its bytes, zeros inside and at the end included.
TEST(ModeloRelatorio, CelulaGuardaSeuProprioTamanhoEValoresInteiros) {
  char texto[512] = {};
  std::memcpy(texto, "Alfa", 4);
  std::memcpy(texto + 100, "resto", 5);  // past the NUL: never printed
  const LONGLONG zero = 0;
  const LONGLONG centavos = 25600;  // bytes 00 64 00 00 00 00 00 00
  const WORD data = 0x0100;
  const LONG negativo = -1;
  const char semNulo[3] = {'a', 'b', 'c'};
  const char curto[12] = "ab";
  struct Caso {
    const void* valor;
    WORD tamanho;
    std::string esperado;
  } casos[] = {
      {texto, sizeof texto, std::string("Alfa\0\0\0\0", 8)},
      {&zero, sizeof zero, std::string(8, '\0')},
      {&centavos, sizeof centavos, std::string(reinterpret_cast<const char*>(&centavos), 8)},
      {&data, sizeof data, std::string("\0\1", 2)},
      {&negativo, sizeof negativo, std::string(4, '\xFF')},
      {semNulo, sizeof semNulo, "abc"},
      {curto, sizeof curto, std::string("ab\0\0\0\0\0\0", 8)},
      {"Beta", 0, "Beta"},
  };
  ModeloRelatorio modelo;
  modelo.InicializaLinha();
  for (const Caso& caso : casos) modelo.Adiciona(caso.valor, caso.tamanho);
  modelo.InicializaLinhaSubordinada();
  modelo.AdicionaSubordinada(texto, sizeof texto);
  const LinhaRelatorio& linha = modelo.Linhas().at(0);
  ASSERT_EQ(linha.celulas.size(), std::size(casos));
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(linha.celulas[i].bytes, casos[i].esperado);
    EXPECT_EQ(linha.celulas[i].tamanho, casos[i].tamanho);
  }
  EXPECT_EQ(linha.subordinadas.at(0).celulas.at(0).bytes, casos[0].esperado);
}

TEST(ModeloRelatorio, CamposDasCelulasVemDaDeclaracaoDaLinhaDoRelatorioOuDaOrdemPadrao) {
  ModeloRelatorio modelo;
  modelo.SetOrdemPadrao({101, 102, 103});
  modelo.InicializaLinha();
  modelo.Adiciona("x", 1);
  modelo.Adiciona("y", 1);
  EXPECT_EQ(modelo.CamposDaLinha(modelo.Linhas()[0]), (std::vector<WORD>{101, 102}));
  modelo.AdicionaDetalhe(Declara(103));
  modelo.AdicionaDetalhe(Declara(101));
  modelo.InicializaLinhaSubordinada();
  modelo.AdicionaSubordinada("z", 1);
  modelo.AdicionaDetalheSubordinada(Declara(102));
  modelo.FinalizaLinhaSubordinada();
  modelo.InicializaLinha();
  modelo.Adiciona("1", 1);
  modelo.Adiciona("2", 1);
  modelo.Adiciona("3", 1);  // beyond the declarations
  modelo.InicializaLinhaSubordinada();
  modelo.AdicionaSubordinada("w", 1);
  modelo.FinalizaLinha();
  EXPECT_EQ(modelo.CamposDaLinha(modelo.Linhas()[0]), (std::vector<WORD>{103, 101}));
  EXPECT_EQ(modelo.CamposDaLinha(modelo.Linhas()[1]), (std::vector<WORD>{103, 101, 0}));
  EXPECT_EQ(modelo.CamposDaLinha(modelo.Linhas()[1].subordinadas.at(0)), (std::vector<WORD>{102}));
  ASSERT_TRUE(modelo.Celula(1, 101).has_value());
  EXPECT_EQ(modelo.Celula(1, 101)->bytes, "2");
  EXPECT_FALSE(modelo.Celula(1, 0).has_value());
  EXPECT_FALSE(modelo.Celula(9, 101).has_value());
}

// A value put in place of a kept one of another length leaves every other
// cell of its line as it was (the line keeps all its bytes in one buffer).
TEST(ModeloRelatorio, ValorTrocadoDeOutroTamanhoNaoMexeNasOutrasCelulas) {
  struct Caso {
    const char* nome;
    std::string novo;
  } casos[] = {
      {"mais longo", "um texto bem mais longo que o de antes"},
      {"mais curto", "c"},
      {"vazio", ""},
      {"igual", "BETA"},
      {"a linha passa de 64 KiB", std::string(70000, 'x')},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ModeloRelatorio modelo;
    modelo.SetOrdemPadrao({101, 102, 103});
    modelo.InicializaLinha();
    modelo.Adiciona("alfa", 0);
    modelo.Adiciona("beta", 0);
    const LONGLONG valor = 0x0102030405060708LL;
    modelo.Adiciona(&valor, sizeof valor);
    modelo.InicializaLinha();
    modelo.Adiciona("outra", 0);
    modelo.FinalizaLinha();
    ASSERT_TRUE(modelo.AlteraCelula(0, 102, caso.novo.c_str(), 0));
    EXPECT_FALSE(modelo.AlteraCelula(0, 104, "x", 0));
    const LinhaRelatorio& linha = modelo.Linhas()[0];
    ASSERT_EQ(linha.celulas.size(), 3u);
    EXPECT_EQ(linha.celulas[0].bytes, "alfa");
    EXPECT_EQ(linha.celulas[1].bytes, caso.novo);
    EXPECT_EQ(linha.celulas[1].tamanho, 0);
    EXPECT_EQ(linha.celulas[2].bytes, std::string(reinterpret_cast<const char*>(&valor), sizeof valor));
    EXPECT_EQ(linha.celulas[2].tamanho, sizeof valor);
    EXPECT_EQ(modelo.Linhas()[1].celulas.at(0).bytes, "outra");
    std::vector<std::string> lidas;
    for (const CelulaRelatorio celula : linha.celulas) lidas.emplace_back(celula.bytes);
    EXPECT_EQ(lidas, (std::vector<std::string>{"alfa", caso.novo, std::string(linha.celulas[2].bytes)}));
    EXPECT_THROW(linha.celulas.at(3), std::out_of_range);
  }
}

// Lines past 64 KiB of bytes keep every cell; lines with the same sizes share
// them, and a change to one line's size leaves the others' alone.
TEST(ModeloRelatorio, LinhasLongasETamanhosIguaisGuardamCadaCelula) {
  const std::string longo(70000, 'y');
  const char curto[4] = "bb";
  const char trocado[9] = "c";
  ModeloRelatorio modelo;
  for (int i = 0; i < 3; ++i) {
    modelo.InicializaLinha();
    modelo.Adiciona("a", 1);
    modelo.Adiciona(longo.c_str(), 0);
    modelo.Adiciona(curto, sizeof curto);
    modelo.FinalizaLinha();
  }
  modelo.SetOrdemPadrao({101, 102, 103});
  ASSERT_TRUE(modelo.AlteraCelula(1, 103, trocado, sizeof trocado));
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CelulasRelatorio& celulas = modelo.Linhas()[i].celulas;
    ASSERT_EQ(celulas.size(), 3u);
    EXPECT_EQ(celulas[0].bytes, "a");
    EXPECT_EQ(celulas[1].bytes, longo);
    EXPECT_EQ(celulas[1].tamanho, 0);
    EXPECT_EQ(celulas[2].bytes, i == 1 ? std::string("c\0\0\0\0\0\0\0", 8) : std::string("bb\0\0", 4));
    EXPECT_EQ(celulas[2].tamanho, i == 1 ? 9 : 4);
  }
}


// The same calls, in any kind and order, give the same lines and the same
// file whether the finished lines went to the temporary folder or stayed in
// memory: the last data line still takes a complementary text and a
// subordinate line after thousands of text lines, and the columns come from
// the first declaring line, long gone to the file.
TEST(ModeloRelatorio, LinhasLevadasAoArquivoVoltamComoEram) {
  PastaTemporaria pasta;
  const std::string temp = pasta.Caminho() + "/temp";
  std::filesystem::create_directory(temp);
  const VariavelAmbiente temporaria("TRAVESSOL_TEMP", temp.c_str());
  const auto Chamadas = [](ModeloRelatorio& modelo) {
    for (int i = 0; i < 5000; ++i) {
      if (i % 700 == 0) modelo.AdicionaLinhaTexto("texto " + std::to_string(i));
      if (i % 1500 == 0) modelo.AdicionaLinhaEspecial(100);
      modelo.InicializaLinha();
      if (i == 3) {
        modelo.AdicionaDetalhe(Declara(101));
        modelo.AdicionaDetalhe(Declara(102));
      }
      const std::string nome = "nome " + std::to_string(i);
      modelo.Adiciona(nome.c_str(), 0);
      const LONGLONG valor = i * 100;
      modelo.Adiciona(&valor, sizeof valor);
      if (i == 2500) modelo.Adiciona(std::string(70000, 'z').c_str(), 0);  // a line past 64 KiB
      modelo.FinalizaLinha();
      if (i % 3 == 0) {
        modelo.InicializaLinhaSubordinada();  // of the line just finished
        if (i == 6) modelo.AdicionaDetalheSubordinada(Declara(102));
        modelo.AdicionaSubordinada("sub", 4);
        modelo.FinalizaLinhaSubordinada();
      }
      if (i % 11 == 0) modelo.SetTextoComplementarDaLinha("compl " + std::to_string(i));
    }
    for (int i = 0; i < 3000; ++i) modelo.AdicionaLinhaTexto("fim " + std::to_string(i));
    modelo.SetTextoComplementarDaLinha("do ultimo");
    modelo.InicializaLinhaSubordinada();
    modelo.AdicionaSubordinada("ultima sub", 0);
    modelo.AdicionaLinhaPaginaFinal("nota");
  };
  Leiaute leiaute;
  leiaute.titulo = "Teste";
  leiaute.campos = {{101, "Nome", 10, 'E', false}, {102, "Valor", 12, 'D', true}};

  ModeloRelatorio naMemoria;
  naMemoria.SetOrdemPadrao({101, 102});
  (void)naMemoria.Linhas();  // read by index from the start: every line stays
  Chamadas(naMemoria);
  ModeloRelatorio levado;
  levado.SetOrdemPadrao({101, 102});
  Chamadas(levado);

  EXPECT_EQ(levado.QuantidadeLinhas(), naMemoria.QuantidadeLinhas());
  const std::string esperado = MontaArquivoRelatorio(naMemoria, leiaute);
  EXPECT_EQ(MontaArquivoRelatorio(levado, leiaute), esperado);
  EXPECT_NE(esperado.find("D|nome 4998|"), std::string::npos);
  EXPECT_NE(esperado.find("S||ultima sub|"), std::string::npos);
  // Nothing is left under a name in the temporary folder.
  EXPECT_TRUE(std::filesystem::is_empty(temp));

  // Read by index, the lines come back whole.
  const std::deque<LinhaRelatorio>& lidas = levado.Linhas();
  ASSERT_EQ(lidas.size(), naMemoria.Linhas().size());
  for (std::size_t i = 0; i < lidas.size(); ++i) {
    const LinhaRelatorio& a = lidas[i];
    const LinhaRelatorio& b = naMemoria.Linhas()[i];
    ASSERT_EQ(a.tipo, b.tipo) << i;
    ASSERT_EQ(a.texto, b.texto) << i;
    ASSERT_EQ(a.textoComplementar, b.textoComplementar) << i;
    ASSERT_EQ(a.detalhes.size(), b.detalhes.size()) << i;
    ASSERT_EQ(a.subordinadas.size(), b.subordinadas.size()) << i;
    ASSERT_EQ(a.celulas.size(), b.celulas.size()) << i;
    for (std::size_t c = 0; c < a.celulas.size(); ++c) {
      EXPECT_EQ(a.celulas[c].bytes, b.celulas[c].bytes) << i;
      EXPECT_EQ(a.celulas[c].tamanho, b.celulas[c].tamanho) << i;
    }
  }
  EXPECT_EQ(MontaArquivoRelatorio(levado, leiaute), esperado);
}

// Lines gone to the file leave their room to the next ones: each line after
// them holds only its own cells, sizes, declarations, complementary text
// and subordinate lines, whatever the lines before held (more cells, other
// sizes, a line past 64 KiB), written as they come or kept in the
// temporary folder.
TEST(ModeloRelatorio, LinhasDepoisDasLevadasSoTemOQueLhesFoiDado) {
  PastaTemporaria pasta;
  const std::string temp = pasta.Caminho() + "/temp";
  std::filesystem::create_directory(temp);
  const VariavelAmbiente temporaria("TRAVESSOL_TEMP", temp.c_str());
  struct Forma {
    int celulas;
    WORD tamanho;  // 0: C strings
    int subordinadas;
  };
  constexpr Forma FORMAS[] = {{4, 16, 3}, {1, 0, 0}, {3, 8, 2}, {2, 12, 1}, {1, 9, 0}};
  const auto Chamadas = [&FORMAS](ModeloRelatorio& modelo) {
    for (int i = 0; i < 3500; ++i) {
      const Forma& forma = FORMAS[i % std::size(FORMAS)];
      modelo.InicializaLinha();
      if (i == 0)
        for (WORD campo = 101; campo <= 104; ++campo) modelo.AdicionaDetalhe(Declara(campo));
      const bool longa = i % 500 == 2;  // a first cell past 64 KiB
      for (int c = 0; c < forma.celulas; ++c) {
        std::string valor = longa && c == 0 ? std::string(70000, 'w') : "v" + std::to_string(i) + "." + std::to_string(c);
        const WORD tamanho = longa && c == 0 ? 0 : forma.tamanho;
        valor.resize(std::max<std::size_t>(valor.size(), tamanho));
        modelo.Adiciona(valor.c_str(), tamanho);
      }
      modelo.FinalizaLinha();
      for (int s = 0; s < forma.subordinadas; ++s) {
        modelo.InicializaLinhaSubordinada();
        if (i == 0 && s == 0) modelo.AdicionaDetalheSubordinada(Declara(101));
        for (int c = 0; c <= s; ++c) modelo.AdicionaSubordinada(("s" + std::to_string(i) + "." + std::to_string(c)).c_str(), 0);
        modelo.FinalizaLinhaSubordinada();
      }
      if (i % 7 == 0) modelo.SetTextoComplementarDaLinha("compl " + std::to_string(i));
    }
  };
  Leiaute leiaute;
  leiaute.titulo = "Teste";
  leiaute.campos = {{101, "A", 10, 'E', false}, {102, "B", 10, 'E', false}, {103, "C", 10, 'E', false},
                    {104, "D", 10, 'E', false}};

  ModeloRelatorio naMemoria;
  (void)naMemoria.Linhas();  // read by index from the start: every line stays
  Chamadas(naMemoria);
  const std::string esperado = MontaArquivoRelatorio(naMemoria, leiaute);
  EXPECT_NE(esperado.find("D|v3499.0||||\r\n"), std::string::npos);

  ModeloRelatorio levado;
  Chamadas(levado);
  EXPECT_EQ(MontaArquivoRelatorio(levado, leiaute), esperado);

  ModeloRelatorio escrito;
  escrito.EscreveLinhasAcabadasEm(LinhasEscritas::Cria(escrito, leiaute));
  ASSERT_NE(escrito.Escritas(), nullptr);
  Chamadas(escrito);
  EXPECT_GT(escrito.Escritas()->Quantidade(), 2000u);
  std::string bytes;
  SaidaString saida(bytes);
  escrito.Escritas()->EscreveArquivo(saida);
  EXPECT_EQ(bytes, esperado);
}

// Lines made a block at a time by several models, each declaring on its
// own first line and subordinate line as a report's helpers do, then taken
// out and joined in the blocks' order, give the file one model gives when
// making them all: declarations count from the first line that has them.
TEST(ModeloRelatorio, LinhasDeVariosModelosJuntasDaoOArquivoDeUm) {
  PastaTemporaria pasta;
  const std::string temp = pasta.Caminho() + "/temp";
  std::filesystem::create_directory(temp);
  const VariavelAmbiente temporaria("TRAVESSOL_TEMP", temp.c_str());
  struct Declarou {
    bool linha = false;
    bool subordinada = false;
  };
  const auto Linha = [](ModeloRelatorio& modelo, int i, Declarou& declarou) {
    modelo.InicializaLinha();
    if (!declarou.linha)
      for (WORD campo = 101; campo <= 103; ++campo) modelo.AdicionaDetalhe(Declara(campo));
    declarou.linha = true;
    const std::string nome = "nome " + std::to_string(i);
    modelo.Adiciona(nome.c_str(), 0);
    const LONGLONG valor = i * 100;
    modelo.Adiciona(&valor, sizeof valor);
    modelo.Adiciona("x", 2);
    for (int s = 0; s < i % 4 - 1; ++s) {  // lines 0, 1, 4, 5, ... have none
      modelo.InicializaLinhaSubordinada();
      if (!declarou.subordinada) modelo.AdicionaDetalheSubordinada(Declara(102));
      declarou.subordinada = true;
      modelo.AdicionaSubordinada(("sub " + std::to_string(i)).c_str(), 0);
      modelo.FinalizaLinhaSubordinada();
    }
    if (i % 9 == 0) modelo.SetTextoComplementarDaLinha("compl " + std::to_string(i));
    modelo.FinalizaLinha();
  };
  constexpr int LINHAS = 3000;
  constexpr int POR_BLOCO = 250;
  Leiaute leiaute;
  leiaute.titulo = "Teste";
  leiaute.campos = {{101, "Nome", 10, 'E', false}, {102, "Valor", 12, 'D', true}, {103, "X", 2, 'E', false}};

  ModeloRelatorio um;
  Declarou declarouUm;
  for (int i = 0; i < LINHAS; ++i) Linha(um, i, declarouUm);
  const std::string esperado = MontaArquivoRelatorio(um, leiaute);
  EXPECT_NE(esperado.find("S||sub 2999|"), std::string::npos);

  const auto Junta = [&](ModeloRelatorio& destino) {
    ModeloRelatorio ajudantes[3];
    Declarou declarou[3];
    for (int inicio = 0, bloco = 0; inicio < LINHAS; inicio += POR_BLOCO, ++bloco) {
      ModeloRelatorio& ajudante = ajudantes[bloco % 3];
      for (int i = inicio; i < inicio + POR_BLOCO; ++i) Linha(ajudante, i, declarou[bloco % 3]);
      destino.AcrescentaLinhas(ajudante.TiraLinhas());
      EXPECT_EQ(ajudante.QuantidadeLinhas(), 0u);
    }
  };
  // Joined as they come to the file, and kept in memory.
  ModeloRelatorio juntas;
  juntas.EscreveLinhasAcabadasEm(LinhasEscritas::Cria(juntas, leiaute));
  ASSERT_NE(juntas.Escritas(), nullptr);
  Junta(juntas);
  ModeloRelatorio naMemoria;
  (void)naMemoria.Linhas();
  Junta(naMemoria);
  // Only the first line and the first subordinate line declare.
  ASSERT_EQ(naMemoria.Linhas().size(), um.Linhas().size());
  for (std::size_t i = 0; i < um.Linhas().size(); ++i) {
    ASSERT_EQ(naMemoria.Linhas()[i].detalhes.size(), um.Linhas()[i].detalhes.size()) << i;
    ASSERT_EQ(naMemoria.Linhas()[i].subordinadas.size(), um.Linhas()[i].subordinadas.size()) << i;
    for (std::size_t s = 0; s < um.Linhas()[i].subordinadas.size(); ++s)
      ASSERT_EQ(naMemoria.Linhas()[i].subordinadas[s].detalhes.size(), um.Linhas()[i].subordinadas[s].detalhes.size())
          << i;
  }
  EXPECT_EQ(MontaArquivoRelatorio(naMemoria, leiaute), esperado);
  EXPECT_EQ(juntas.QuantidadeLinhas(), um.QuantidadeLinhas());
  EXPECT_GT(juntas.Escritas()->Quantidade(), 2000u);
  std::string bytes;
  SaidaString saida(bytes);
  juntas.Escritas()->EscreveArquivo(saida);
  EXPECT_EQ(bytes, esperado);
}

// A line longer than the output's buffer is written a cell at a time, with
// the same bytes as one that fits.
TEST(ModeloRelatorio, LinhaMaiorQueASaidaSaiIgual) {
  const std::string longo(300, 'x');
  ModeloRelatorio modelo;
  modelo.SetOrdemPadrao({101, 102});
  for (const std::string& nome : {std::string("curto"), longo}) {
    modelo.InicializaLinha();
    modelo.Adiciona(nome.c_str(), 0);
    modelo.Adiciona("12,34", 0);
    modelo.FinalizaLinha();
  }
  Leiaute leiaute;
  leiaute.titulo = "Teste";
  leiaute.campos = {{101, "Nome", 10, 'E', false}, {102, "Valor", 12, 'D', false}};
  const std::string esperado = MontaArquivoRelatorio(modelo, leiaute);
  EXPECT_NE(esperado.find("D|" + longo + "|12,34|\r\n"), std::string::npos);
  for (const std::size_t limite : {7u, 64u}) {
    SaidaEmPedacos saida(limite);
    EscreveArquivoRelatorio(modelo, leiaute, saida);
    EXPECT_EQ(saida.Bytes(), esperado) << limite;
  }
}

}  // namespace
