// The lines of a treasury entry: its main line completed and a subordinate
// line per title it settled, per accounting line of the classification and
// per management line of each.
#include "reportserver/core/CRelatorioBase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "brastiel/CRelatorioInfoExtra.h"
#include "com/BstrPtr.h"
#include "framework/CTimer.h"
#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "framework/ExecutaModulo.h"
#include "framework/Formatacao.h"
#include "framework/Historico.h"
#include "framework/ValoresTitulo.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/core/UtilitariosRelatorio.h"

namespace {

// Width of the blank value written for a field that CampoLancamento does not know.
constexpr WORD TAMANHO_VAZIO = 32;
// Serves both as the size of the buffers given to MontaHistorico and as the width of long text
// fields, so the two change together.
constexpr WORD TAMANHO_TEXTO = 512;
constexpr WORD CAMPO_HISTORICO = 10;
constexpr WORD CAMPO_NOME_CODIGO = 30;
constexpr WORD CAMPO_VALOR_TEXTO = 32;
// Byte of the master record that decides how years are written: the value 4 there selects four
// digits.
constexpr std::size_t MES_ANO_QUATRO_DIGITOS = 595;

// These two tests decide more than the value shown: without a chosen field of a group,
// ProcessaSubordinada does not open further lines for that group.
bool EhCampoGerencial(WORD campo) { return campo == 302 || campo == 304 || campo == 306 || campo == 308; }
bool EhCampoContabil(WORD campo) { return campo == 301 || campo == 303 || campo == 305 || campo == 307 || (campo >= 309 && campo <= 312); }

CString SemCaractere(CString texto, char c)
{
  // Works on a copy, so the caller's text keeps the character. Going back through c_str ends the
  // result at the first zero byte.
  std::string bruto = texto.Texto();
  std::erase(bruto, c);
  return CString(bruto.c_str());
}

CString Valor(LONGLONG unidades)
{
  CY valor{};
  // CY counts ten-thousandths, so 12345600 stands for 1234.56.
  valor.int64 = unidades;
  return FormataValor(valor);
}

// The titles' amounts shown by the fields 211 to 226.
struct CampoValor {
  WORD campo;
  // Byte offset of the amount inside tagREG_RECPAGPS; a change to that record's layout must be
  // carried over to the table below.
  std::size_t posicao;
};
// Fields 218 and 222 are absent on purpose of the lookup: the first is calculated and the second
// is a date, and CampoLancamento handles both in its switch.
constexpr CampoValor VALORES_TITULO[] = {{211, 76},  {212, 100}, {213, 212}, {214, 36},  {215, 68},  {216, 60},  {217, 52},
                                         {219, 12},  {220, 92},  {221, 84},  {223, 28},  {224, 220}, {225, 196}, {226, 204}};

}  // namespace

// What the field values of one line read.
struct CRelatorioBase::LinhaLancamento {
  // The entry is held by reference and must outlive this object.
  explicit LinhaLancamento(const tagREG_TESOURARIAPS& lido) : lancamento(lido) {}
  const tagREG_TESOURARIAPS& lancamento;
  bool baixaTitulos = false;
  BYTE repete = 0;
  const tagREG_RECPAGPS* titulo = nullptr;
  REG_DADOS_CFRT cfrtTitulo{};
  // Owns the lines that contabil and gerencial point to; clearing or refilling it makes both
  // pointers stale.
  CContaFin contas;
  WORD indiceContabil = 0;  // j
  const REG_ZR_CONTABIL* contabil = nullptr;
  REG_DADOS_CFRT contaContabil{};
  const REG_ZR_GERENCIAL* gerencial = nullptr;
  _RegContaPS registroGerencial{};
  bool primeiraDoTitulo = false;   // j and k both 0
  bool primeiraDaContabil = false; // k 0
  bool subordinada = false;
};

// Joins the history's template with the complement. With exigeLeitura a failed read is returned to
// the caller; without it the text is built from whatever record is at hand, which is zeroed for
// code 0.
HRESULT CRelatorioBase::Historico(WORD codigo, CString complemento, CString& texto, bool exigeLeitura)
{
  texto.Empty();
  REG_HISTORICO historico{};
  if (codigo != 0) {
    const HRESULT resultado = LeDadosHistorico(codigo, &historico);
    if (resultado != S_OK && exigeLeitura && FAILED(resultado))
      return resultado;
  }
  // Only carriage returns go here; callers that need a single line remove the line feeds from the
  // result.
  complemento = SemCaractere(complemento, '\r');
  char saida[TAMANHO_TEXTO] = {};
  MontaHistorico(TextoCampo(historico.modelo), complemento, saida, nullptr, nullptr, nullptr, nullptr);
  texto = saida;
  return S_OK;
}

// Three nested loops go through titles (t), accounting lines (j) and management lines (k). Each
// runs at least once even with nothing to show, so an entry without titles still completes its
// main line. The pass with all three at 0 writes the main line, the others a subordinate one. Two
// accounting lines with 2 and 1 management lines give three passes: the main line and two
// subordinates, if fields of both groups were chosen.
HRESULT CRelatorioBase::ProcessaSubordinada(tagREG_TESOURARIAPS lancamento, BYTE detalhesPrincipal,
                                            BYTE* detalhesSubordinada, BYTE porTitulo, BYTE classificacao, BYTE repete)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::ProcessaSubordinada");
  const WORD mesAnoLancamento = DataParaMesAno(lancamento.dataLancamento);
  REG_TRANSACAO transacao{};
  // Settlements are recognised by the description of the transaction, so these texts must match
  // the transaction table exactly, accents included.
  const bool baixaTitulos = LeTransacao(lancamento.transacao, transacao) &&
                            (std::strcmp(transacao.descricao, "Pagamento de Títulos") == 0 ||
                             std::strcmp(transacao.descricao, "Recebimento de Títulos") == 0);
  std::vector<tagREG_RECPAGPS> titulos;
  std::vector<REG_DADOS_CFRT> cfrts;
  if (baixaTitulos) {
    WORD quantidade = 0;
    // The second call passes only the count, not the month or the number, so it has to follow this
    // one directly.
    if (m_pRecPag->BuscaQuantidadeTitulosTesouraria(mesAnoLancamento, lancamento.numero, &quantidade) == S_OK &&
        quantidade > 0) {
      titulos.resize(quantidade);
      // A failed read is not reported: the entry is then treated as one without titles.
      if (m_pRecPag->BuscaRegistrosTitulosTesouraria(quantidade, titulos.data()) != S_OK)
        titulos.clear();
    }
    for (tagREG_RECPAGPS& titulo : titulos) {
      // The title is converted in place, before any field reads its amounts. A nonzero status ends
      // the whole entry and is returned as the result.
      if (m_bConverteIndice)
        if (const LONG status = m_zrIndices.ConverteItemTitulo(&titulo); status != 0)
          return status;
      // cfrts grows in step with titulos, so one index t serves both.
      cfrts.emplace_back();
      GetDadosCFRT(titulo.clienteFornecedor, &cfrts.back());
    }
  }

  std::vector<WORD> campos(m_pMontaRelatorio->GetQtdeCampos());
  for (WORD i = 0; i < campos.size(); ++i)
    m_pMontaRelatorio->GetCampoEscolhido(i, &campos[i]);
  // When no management field was chosen, further management lines would repeat the same content,
  // so the k loop stops after its first pass; the accounting flag does the same for j.
  const bool temCampoGerencial = std::ranges::any_of(campos, EhCampoGerencial);
  const bool temCampoContabil = std::ranges::any_of(campos, EhCampoContabil);
  CRelatorioInfoExtra* const extras = m_pMontaRelatorio->GetRelatorioInfoExtras();

  LinhaLancamento linha(lancamento);
  linha.baixaTitulos = baixaTitulos;
  linha.repete = repete;
  // The loop has no condition of its own; the test at its end decides, after the first pass has
  // been written.
  for (std::size_t t = 0;; ++t) {
    linha.titulo = titulos.empty() ? nullptr : &titulos[t];
    linha.cfrtTitulo = titulos.empty() ? REG_DADOS_CFRT{} : cfrts[t];
    // Cleared for each title, so no accounting lines carry over from the one before.
    linha.contas.Zera();
    if (classificacao == 1) {
      BSTR texto = nullptr;
      HRESULT resultado = S_OK;
      // A settled title brings its own classification, found by its month of issue and number;
      // otherwise that of the entry is used.
      if (baixaTitulos && linha.titulo != nullptr)
        resultado = m_pRecPag->BuscaContas(DataParaMesAno(linha.titulo->emissao), linha.titulo->numero,
                                           linha.titulo->tipo == 'P' ? 2 : 4, &texto);
      else
        resultado = m_pTesouraria->BuscaContas(mesAnoLancamento, lancamento.numero, 1, &texto);
      // Takes ownership before the failure test, so the string is freed on either path.
      const BstrPtr dono(texto);
      if (FAILED(resultado))
        return resultado;
      linha.contas.SetTexto(texto);
      // The accounting amounts are converted after SetTexto has filled them, through the title
      // when there is one and otherwise through the entry.
      if (m_bConverteIndice) {
        const LONG status = linha.titulo != nullptr ? m_zrIndices.ConverteValoresTitulo(*linha.titulo, linha.contas)
                                                    : m_zrIndices.ConverteLancamento(lancamento, linha.contas);
        if (status != 0)
          return status;
      }
    }
    for (WORD j = 0;; ++j) {
      linha.indiceContabil = j;
      // Without accounting lines the pointer stays null and a single pass is made with the fields
      // of this group blank.
      linha.contabil = linha.contas.GetQtdeContabeis() > 0 ? &linha.contas.GetContabeis()[j] : nullptr;
      std::vector<const REG_ZR_GERENCIAL*> coletadas;
      if (linha.contabil != nullptr) {
        GetDadosCFRT(linha.contabil->iConta, &linha.contaContabil);
        for (WORD g = 0; g < linha.contas.GetQtdeGerenciais(); ++g) {
          const REG_ZR_GERENCIAL& gerencial = linha.contas.GetGerenciais()[g];
          // Management lines count accounting lines from 1 while j counts from 0: at j = 0 those
          // numbered 1 are taken. Number 0 fits any line of the same account.
          if (gerencial.iConta != linha.contabil->iConta || (gerencial.lLinha != j + 1 && gerencial.lLinha != 0))
            continue;
          // With repetition on, only management accounts whose classification starts with the
          // requested prefix stay.
          if (repete) {
            _RegContaPS registro{};
            GetDadosGerencial(gerencial.iContaGerencial, &registro);
            if (!TextoCampo(registro.classificacao).Texto().starts_with(m_strPrefixoGerencial.Texto()))
              continue;
          }
          coletadas.push_back(&gerencial);
        }
      }
      for (std::size_t k = 0;; ++k) {
        // The pointers in coletadas aim into linha.contas, which does not change during this loop.
        linha.gerencial = coletadas.empty() ? nullptr : coletadas[k];
        linha.registroGerencial = _RegContaPS{};
        if (linha.gerencial != nullptr)
          GetDadosGerencial(linha.gerencial->iContaGerencial, &linha.registroGerencial);
        linha.primeiraDoTitulo = j == 0 && k == 0;
        linha.primeiraDaContabil = k == 0;
        // Only the very first pass belongs to the main line; any later index makes the line
        // subordinate.
        linha.subordinada = t > 0 || j > 0 || k > 0;
        // Opened before the fields and closed by FinalizaLinhaSubordinada after them, so the
        // values in between belong to one line.
        if (linha.subordinada)
          m_pMontaRelatorio->InicializaLinhaSubordinada();
        for (const WORD campo : campos) {
          // Such a field is registered with the extras and then still passes through the steps
          // below like the others.
          if (extras != nullptr && extras->IsCampoInformacaoExtra(campo)) {
            extras->AdicionaPorInformacaoExtra(campo, 0);
            if (*detalhesSubordinada)
              extras->AdicionaDetalhePorInformacaoExtra(campo);
          }
          CString texto;
          // The defaults hold for a field the table does not know: a blank text of 32 bytes.
          WORD largura = TAMANHO_VAZIO;
          WORD tipo = CAMPO_TEXTO;
          HRESULT falha = S_OK;
          const bool daTabela = CampoLancamento(linha, campo, texto, largura, tipo, falha);
          if (FAILED(falha))
            return falha;
          // On the main line the caller has already dealt with the entry fields, so writing them
          // here would add them twice.
          const bool entradaNaPrincipal = daTabela && campo >= 101 && campo <= 129 && !linha.subordinada;
          if (entradaNaPrincipal)
            continue;
          // An unknown field is left out of the main line. A subordinate line gives it a blank
          // from number 100 up, so that it keeps its place among the values.
          if (!daTabela && (!linha.subordinada || campo < 100))
            continue;
          // The buffer starts zeroed and at most largura - 1 bytes are copied, so the value stays
          // terminated: a width of 20 holds 19 characters.
          std::vector<char> valor(largura, '\0');
          std::memcpy(valor.data(), texto.Texto().data(), std::min<std::size_t>(texto.Texto().size(), largura - 1U));
          if (linha.subordinada) {
            m_pMontaRelatorio->AdicionaSubordinada(valor.data(), largura);
            // Details describe the columns and are needed once. The flag belongs to the caller and
            // is cleared after the first finished subordinate line, so it also holds for later
            // entries.
            if (*detalhesSubordinada)
              m_pMontaRelatorio->AdicionaDetalheSubordinada(campo, tipo, largura, 0, TRUE);
          } else {
            m_pMontaRelatorio->Adiciona(valor.data(), largura);
            if (detalhesPrincipal)
              m_pMontaRelatorio->AdicionaDetalhe(campo, tipo, largura, 0, "", TRUE);
          }
        }
        if (linha.subordinada) {
          m_pMontaRelatorio->FinalizaLinhaSubordinada();
          *detalhesSubordinada = 0;
        }
        // Goes on only when there is another collected line and a management field to show it in.
        if (coletadas.empty() || !temCampoGerencial || k + 1 >= coletadas.size())
          break;
      }
      if (linha.contas.GetQtdeContabeis() == 0 || !temCampoContabil || j + 1 >= linha.contas.GetQtdeContabeis())
        break;
    }
    // Unless lines per title were requested, only the first title is shown.
    if (titulos.empty() || !porTitulo || t + 1 >= titulos.size())
      break;
  }
  return S_OK;
}

// Gives the value of one field for the current line, with its width and type. The result tells
// whether the field is known here, not whether it has a value: a known field may come back blank
// with its own width. Errors travel in falha, which the caller tests first.
bool CRelatorioBase::CampoLancamento(LinhaLancamento& linha, WORD campo, CString& texto, WORD& largura, WORD& tipo,
                                     HRESULT& falha)
{
  const tagREG_TESOURARIAPS& lancamento = linha.lancamento;
  const bool quatroDigitos = m_regMestre.bytes[MES_ANO_QUATRO_DIGITOS] == 4;
  auto data = [&](WORD valor) {
    char saida[TAMANHO_TEXTO_DATA] = {};
    // A zero date stands for no date and gives an empty text.
    if (valor != 0)
      DataParaString(valor, saida, quatroDigitos);
    return CString(saida);
  };
  auto define = [&](WORD novaLargura, WORD novoTipo) {
    largura = novaLargura;
    tipo = novoTipo;
  };
  // Entry fields: their value only when repeated on subordinate lines.
  if (campo == 101 || campo == 103 || campo == 107 || campo == 110 || campo == 114 || campo == 115 || campo == 129) {
    if (!linha.subordinada)
      return true;  // the caller fills them on the main line
    // Returning false makes the caller write a blank of the default width instead of the entry's
    // value.
    if (!linha.repete)
      return false;
    switch (campo) {
      case 101: define(20, CAMPO_DATA_TEXTO); texto = data(lancamento.dataLancamento); break;
      case 103: define(20, CAMPO_DATA_TEXTO); texto = data(lancamento.dataDisponibilidade); break;
      case 107: {
        define(TAMANHO_TEXTO, CAMPO_TEXTO);
        REG_HISTORICO historico{};
        if (lancamento.historico != 0)
          LeDadosHistorico(lancamento.historico, &historico);
        std::string modelo = TextoCampo(historico.modelo).Texto();
        // Puts an account code, with its check digit, in place of a two-character macro before
        // MontaHistorico expands the template.
        auto troca = [&modelo](const char* macro, WORD conta, bool pulaDma) {
          char codigo[13] = {};
          AcrescentaDigitoVerificador(conta, codigo);
          std::string valor = codigo;
          // A code that is numerically zero is cut to its first character: 00000 becomes 0.
          if (std::strtol(codigo, nullptr, 10) == 0)
            valor = valor.substr(0, 1);
          for (std::size_t posicao = modelo.find(macro); posicao != std::string::npos; posicao = modelo.find(macro, posicao)) {
            // *DMA starts with the same two characters but is a different macro, so it is stepped
            // over and left for later.
            if (pulaDma && modelo.compare(posicao, 4, "*DMA") == 0) {
              posicao += 4;
              continue;
            }
            modelo.replace(posicao, 2, valor);
            // Moving past the inserted code keeps it from being searched again.
            posicao += valor.size();
          }
        };
        const std::size_t primeiroD = modelo.find("*D");
        if (primeiroD != std::string::npos && modelo.compare(primeiroD, 4, "*DMA") != 0)
          troca("*D", lancamento.contaSaida, true);
        troca("*C", lancamento.contaEntrada, false);
        CString complemento;
        tagREG_TESOURARIAPS lido{};
        BSTR textoComplemento = nullptr;
        if (m_pTesouraria->BuscaLancamento(lancamento.numero, DataParaMesAno(lancamento.dataLancamento), &lido,
                                           &textoComplemento) == S_OK &&
            lido.complemento > 0 && textoComplemento != nullptr)
          complemento = CString(textoComplemento);
        // Accepts null, so it needs no test when no complement came back.
        SysFreeString(textoComplemento);
        char saida[TAMANHO_TEXTO] = {};
        MontaHistorico(modelo.c_str(), SemCaractere(complemento, '\r'), saida, nullptr, nullptr, nullptr, nullptr);
        texto = saida;
        break;
      }
      case 110: {
        define(20, CAMPO_VALOR_TEXTO);
        LONGLONG valor = lancamento.valor.int64;
        // Money leaving an account is shown negative: 1500000 units with an outgoing account
        // become -150.00. A zero amount, or an entry with neither account, stays blank.
        if (lancamento.contaSaida != 0)
          valor = -valor;
        if ((lancamento.contaEntrada != 0 || lancamento.contaSaida != 0) && valor != 0)
          texto = Valor(valor);
        break;
      }
      // strnlen stops at 15 bytes if the field has no terminator; with a width of 15 the caller
      // then copies at most 14 characters.
      case 114: define(15, CAMPO_TEXTO); texto = CString(lancamento.numeroDocumento, static_cast<int>(strnlen(lancamento.numeroDocumento, 15))); break;
      case 115: {
        define(50, CAMPO_TEXTO);
        _RegContaPS conta{};
        if (lancamento.clienteFornecedor > 0 && LerPlano(lancamento.clienteFornecedor, &conta) == S_OK)
          texto = TextoCampo(conta.nome);
        break;
      }
      default: {
        define(12, CAMPO_TEXTO);
        _RegContaPS conta{};
        // The incoming account has precedence; the outgoing one is used only when there is none.
        const WORD posicao = lancamento.contaEntrada != 0 ? lancamento.contaEntrada : lancamento.contaSaida;
        if (posicao != 0 && LerPlano(posicao, &conta) == S_OK)
          texto = TextoCampo(conta.chave);
        break;
      }
    }
    return true;
  }
  // Title fields: on the first line of each title.
  if ((campo >= 201 && campo <= 228) || campo == 143 || campo == 149) {
    // Null on the later lines of a title, so its fields are blank there and amounts are not
    // repeated.
    const tagREG_RECPAGPS* const titulo = linha.primeiraDoTitulo ? linha.titulo : nullptr;
    // True on the main line of an entry that settles no titles; fields 143 and 149 then show the
    // entry's own history.
    const bool historicoDoLancamento = !linha.subordinada && linha.titulo == nullptr && !linha.baixaTitulos;
    define(TAMANHO_TEXTO, CAMPO_TEXTO);
    if (campo == 143 || campo == 149) {
      if (historicoDoLancamento) {
        CString complemento;
        tagREG_TESOURARIAPS lido{};
        BSTR textoComplemento = nullptr;
        // Here a failed read ends the line with an error, unlike field 107, which goes on without
        // the complement.
        const HRESULT resultado = m_pTesouraria->BuscaLancamento(lancamento.numero, DataParaMesAno(lancamento.dataLancamento), &lido, &textoComplemento);
        const BstrPtr dono(textoComplemento);
        if (FAILED(resultado)) {
          falha = resultado;
          return true;
        }
        if (resultado == S_OK && textoComplemento != nullptr)
          complemento = CString(textoComplemento);
        falha = Historico(lancamento.historico, complemento, texto, true);
        texto = SemCaractere(texto, '\n');
      } else if (titulo != nullptr && campo == 149) {
        tagREG_RECPAGPS lido{};
        BSTR textoComplemento = nullptr;
        const HRESULT resultado = m_pRecPag->BuscaTitulo(titulo->numero, DataParaMesAno(titulo->emissao), &lido, &textoComplemento);
        const BstrPtr dono(textoComplemento);
        // Without a complement the history is still built, from the template alone.
        falha = Historico(titulo->historico, resultado == S_OK && textoComplemento ? CString(textoComplemento) : CString(), texto, true);
        texto = SemCaractere(texto, '\n');
      } else if (titulo != nullptr) {
        tagREG_CADDOCPS documento{};
        GetDadosDocumento(titulo->tipoDocumento, &documento);
        char valor[40] = {};
        // Ten-thousandths to two decimals: 12345600 is written as 1234.56.
        std::snprintf(valor, sizeof valor, "%.2f", static_cast<double>(titulo->valorTitulo.int64) / 10000.0);
        texto = TextoCampo(linha.cfrtTitulo.nome);
        texto += " - ";
        texto += TextoCampo(documento.nome);
        texto += " ";
        texto += CString(titulo->numeroTitulo, static_cast<int>(strnlen(titulo->numeroTitulo, sizeof titulo->numeroTitulo)));
        texto += " - VLR ";
        texto += valor;
      }
      return true;
    }
    for (const CampoValor& valor : VALORES_TITULO)
      if (valor.campo == campo) {
        define(20, CAMPO_VALOR_TEXTO);
        if (titulo != nullptr) {
          CY quantia{};
          // Copied byte by byte because the offset need not be aligned for a 64-bit value.
          std::memcpy(&quantia, reinterpret_cast<const BYTE*>(titulo) + valor.posicao, sizeof quantia);
          texto = FormataValor(quantia);
        }
        return true;
      }
    switch (campo) {
      case 201: define(20, CAMPO_TEXTO); if (titulo) texto = TextoCampo(linha.cfrtTitulo.documento); return true;
      case 202: {
        define(6, CAMPO_TEXTO);
        REG_HISTORICO historico{};
        if (titulo != nullptr && titulo->historico != 0) {
          falha = LeDadosHistorico(titulo->historico, &historico);
          // Other success codes become S_OK, so only failures reach the caller.
          if (!FAILED(falha))
            falha = S_OK;
          texto = TextoCampo(historico.textoCurto);
        }
        return true;
      }
      case 203: {
        define(12, CAMPO_TEXTO);
        if (titulo != nullptr && titulo->emissao != 0) {
          char mesAno[TAMANHO_TEXTO_DATA] = {};
          MesAnoParaString(DataParaMesAno(titulo->emissao), mesAno, FALSE);
          // The number is padded to six digits: 57 becomes 000057 after the month and the dash.
          // The slash of the month is removed next.
          texto.Format("%s-%06d", mesAno, static_cast<int>(titulo->numero));
          texto = SemCaractere(texto, '/');
        }
        return true;
      }
      case 204:
      case 206: {
        define(20, campo == 204 ? CAMPO_NOME_CODIGO : WORD{CAMPO_TEXTO});
        if (titulo != nullptr && titulo->filial != 0) {
          REG_FILIAL filial{};
          // A branch that is not found leaves the field blank, while a failure stops the whole
          // entry.
          falha = GetDadosFilial(titulo->filial, &filial);
          if (falha == S_OK)
            texto = campo == 204 ? CString(std::to_string(filial.codigo).c_str()) : TextoCampo(filial.nome);
          else if (!FAILED(falha))
            falha = S_OK;
        }
        return true;
      }
      case 205: define(20, CAMPO_DATA_TEXTO); if (titulo) texto = data(titulo->emissao); return true;
      case 207: {
        define(TAMANHO_TEXTO, CAMPO_TEXTO);
        if (titulo != nullptr) {
          CString complemento;
          // A title without a number has no complement to look up, but its history is still built.
          if (titulo->numero > 0) {
            tagREG_RECPAGPS lido{};
            BSTR textoComplemento = nullptr;
            const HRESULT resultado = m_pRecPag->BuscaTitulo(titulo->numero, DataParaMesAno(titulo->emissao), &lido, &textoComplemento);
            const BstrPtr dono(textoComplemento);
            if (resultado == S_OK && textoComplemento != nullptr)
              complemento = CString(textoComplemento);
          }
          falha = Historico(titulo->historico, complemento, texto, true);
          texto = SemCaractere(texto, '\n');
        }
        return true;
      }
      case 208: define(52, CAMPO_TEXTO); if (titulo) texto = TextoCampo(linha.cfrtTitulo.nome); return true;
      case 209: define(14, CAMPO_TEXTO); if (titulo) texto = CString(titulo->numeroTitulo, static_cast<int>(strnlen(titulo->numeroTitulo, 13))); return true;
      case 210: {
        define(52, CAMPO_TEXTO);
        if (titulo != nullptr) {
          tagREG_CADDOCPS documento{};
          GetDadosDocumento(titulo->tipoDocumento, &documento);
          texto = TextoCampo(documento.nome);
        }
        return true;
      }
      case 218: define(20, CAMPO_VALOR_TEXTO); if (titulo) texto = FormataValor(CalculaValorLiquidoTitulo(*titulo)); return true;
      case 222: define(20, CAMPO_DATA_TEXTO); if (titulo) texto = data(titulo->vencimento); return true;
      case 227:
      case 228: {
        define(50, CAMPO_TEXTO);
        const bool receber = titulo != nullptr && titulo->tipo == 'R';
        // Titles of type R appear only under 228 and the others only under 227; the field that
        // does not apply stays blank.
        if (titulo != nullptr && receber == (campo == 228)) {
          const MapaNumerosTitulo& mapa = receber ? m_mapNumerosReceber : m_mapNumerosPagar;
          // The key joins month of issue and number, because the number alone is not what the map
          // is searched by.
          const auto achado = mapa.find(MontaCodigoMensal(DataParaMesAno(titulo->emissao), static_cast<DWORD>(titulo->numero)));
          if (achado != mapa.end())
            texto = achado->second;
        }
        return true;
      }
      default: return false;
    }
  }
  // Management fields: on every line of a collected management line.
  if (EhCampoGerencial(campo)) {
    define(campo == 308 ? 20 : 32, campo == 308 ? CAMPO_VALOR_TEXTO : WORD{CAMPO_TEXTO});
    // Null when the accounting line has no collected management line; the width and type are set
    // all the same.
    if (linha.gerencial != nullptr) {
      const _RegContaPS& registro = linha.registroGerencial;
      texto = campo == 302 ? TextoCampo(registro.classificacao)
              : campo == 304 ? TextoCampo(registro.codigo)
              : campo == 306 ? TextoCampo(registro.nome)
                             : Valor(linha.gerencial->vValor.int64);
    }
    return true;
  }
  // Accounting fields: on the first line of an accounting line; the name and
  // value on all of them when repeated.
  if (EhCampoContabil(campo)) {
    // With repetition on, the account's name and amount appear beside each management line, not
    // just the first.
    const bool todas = (campo == 305 || campo == 307) && linha.repete;
    const bool mostra = linha.contabil != nullptr && (linha.primeiraDaContabil || todas);
    const REG_DADOS_CFRT& conta = linha.contaContabil;
    switch (campo) {
      case 301: define(32, CAMPO_TEXTO); if (mostra) texto = TextoCampo(conta.classificacao); break;
      case 303: define(32, CAMPO_TEXTO); if (mostra) texto = TextoCampo(conta.codigo); break;
      case 305: define(52, CAMPO_TEXTO); if (mostra) texto = TextoCampo(conta.nome); break;
      case 307: define(20, CAMPO_VALOR_TEXTO); if (mostra) texto = Valor(linha.contabil->vValor.int64); break;
      case 309: {
        define(6, CAMPO_TEXTO);
        if (mostra && linha.contabil->iHistorico > 0) {
          REG_HISTORICO historico{};
          falha = LeDadosHistorico(linha.contabil->iHistorico, &historico);
          if (!FAILED(falha))
            falha = S_OK;
          texto = TextoCampo(historico.textoCurto);
        }
        break;
      }
      case 310:
      case 312: {
        define(20, campo == 310 ? CAMPO_NOME_CODIGO : WORD{CAMPO_TEXTO});
        if (mostra && linha.contabil->iFilial != 0) {
          REG_FILIAL filial{};
          // As with the branch of a title, not found means blank and a failure is passed on.
          falha = GetDadosFilial(linha.contabil->iFilial, &filial);
          if (falha == S_OK)
            texto = campo == 310 ? CString(std::to_string(filial.codigo).c_str()) : TextoCampo(filial.nome);
          else if (!FAILED(falha))
            falha = S_OK;
        }
        break;
      }
      default: {
        define(TAMANHO_TEXTO, CAMPO_TEXTO);
        if (mostra) {
          // The complement is picked by the position of the accounting line, so indiceContabil
          // must match the line that contabil points to.
          falha = Historico(linha.contabil->iHistorico, linha.contas.GetComplemento(linha.indiceContabil), texto, true);
          texto = SemCaractere(texto, '\n');
        }
        break;
      }
    }
    return true;
  }
  return false;
}
