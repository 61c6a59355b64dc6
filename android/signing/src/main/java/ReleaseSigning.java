import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.security.Key;
import java.security.KeyStore;
import java.security.PrivateKey;
import java.security.UnrecoverableKeyException;
import java.util.Map;
import java.util.Properties;

/**
 * The release key of the Android build, which never enters the repository. It is read from a
 * properties file outside the repository (the Gradle property sc.keystoreProperties, or the
 * environment variable SC_KEYSTORE_PROPERTIES, names it; keys storeFile, storePassword, keyAlias,
 * keyPassword; a relative storeFile is taken from the file's folder), or else from the
 * environment variables SC_KEYSTORE_FILE, SC_KEYSTORE_PASSWORD, SC_KEY_ALIAS and SC_KEY_PASSWORD.
 * Before a release is built the keystore is opened with its password and the key with its own,
 * so a wrong one stops the build with the name of the setting at fault. Without a release key
 * debug builds go on; a release is never signed with the debug key.
 */
public final class ReleaseSigning {
    public final File storeFile;
    public final String storePassword;
    public final String keyAlias;
    public final String keyPassword;

    private ReleaseSigning(File storeFile, String storePassword, String keyAlias,
            String keyPassword) {
        this.storeFile = storeFile;
        this.storePassword = storePassword;
        this.keyAlias = keyAlias;
        this.keyPassword = keyPassword;
    }

    static final String[] KEYS = {"storeFile", "storePassword", "keyAlias", "keyPassword"};
    static final String[] VARIABLES = {
        "SC_KEYSTORE_FILE", "SC_KEYSTORE_PASSWORD", "SC_KEY_ALIAS", "SC_KEY_PASSWORD"};

    /** A release key that opens, or null when none is given or it does not open. */
    public static ReleaseSigning find(File androidDir, Map<String, String> env,
            Object propertiesPath) {
        try {
            return read(androidDir, env, propertiesPath);
        } catch (IllegalStateException e) {
            return null;
        }
    }

    /** Stops the build, naming the setting at fault, unless a release key is given and opens. */
    public static void require(ReleaseSigning found, File androidDir, Map<String, String> env,
            Object propertiesPath) {
        if (found == null) read(androidDir, env, propertiesPath);  // throws with the reason
    }

    /** The release key, opened and checked; IllegalStateException names what is wrong. */
    public static ReleaseSigning read(File androidDir, Map<String, String> env,
            Object propertiesPath) {
        File repo = canonical(androidDir.getAbsoluteFile().getParentFile());
        String path = propertiesPath != null ? propertiesPath.toString()
                : env.get("SC_KEYSTORE_PROPERTIES");
        String[] values = new String[4];
        String[] names = new String[4];
        File base;
        if (path != null && !path.isBlank()) {
            File file = canonical(new File(path));
            String setting = propertiesPath != null ? "sc.keystoreProperties"
                    : "SC_KEYSTORE_PROPERTIES";
            if (!file.isFile()) {
                throw fail(setting + ": there is no file " + file);
            }
            if (inside(file, repo)) {
                throw fail(setting + ": " + file + " is inside the repository; keep the release"
                        + " key's settings outside it, where they cannot be committed");
            }
            Properties p = new Properties();
            try (InputStream in = new FileInputStream(file)) {
                p.load(in);
            } catch (IOException e) {
                throw fail(setting + ": " + file + " cannot be read: " + e.getMessage());
            }
            for (int i = 0; i < 4; ++i) {
                values[i] = p.getProperty(KEYS[i]);
                names[i] = KEYS[i] + " (in " + file + ")";
            }
            base = file.getParentFile();
        } else {
            boolean any = false;
            for (int i = 0; i < 4; ++i) {
                values[i] = env.get(VARIABLES[i]);
                names[i] = VARIABLES[i];
                any |= values[i] != null;
            }
            if (!any) {
                throw fail("No release key is set. Give -Psc.keystoreProperties=FILE (or"
                        + " SC_KEYSTORE_PROPERTIES=FILE), a properties file outside the"
                        + " repository with storeFile, storePassword, keyAlias and keyPassword;"
                        + " or set SC_KEYSTORE_FILE, SC_KEYSTORE_PASSWORD, SC_KEY_ALIAS and"
                        + " SC_KEY_PASSWORD. A release is never signed with the debug key"
                        + " (android/README.md, Signing).");
            }
            base = new File(".").getAbsoluteFile();
        }
        for (int i = 0; i < 4; ++i) {
            if (values[i] == null || values[i].isEmpty()) throw fail(names[i] + " is not set");
        }
        File store = new File(values[0]);
        if (!store.isAbsolute()) store = new File(base, values[0]);
        store = canonical(store);
        if (!store.isFile()) throw fail(names[0] + ": there is no keystore " + store);
        if (inside(store, repo)) {
            throw fail(names[0] + ": the keystore " + store + " is inside the repository; keep"
                    + " it outside, where it cannot be committed");
        }
        KeyStore ks;
        try {
            ks = KeyStore.getInstance(store, values[1].toCharArray());
        } catch (IOException e) {
            if (e.getCause() instanceof UnrecoverableKeyException) {
                throw fail(names[1] + " does not open the keystore " + store);
            }
            throw fail(names[0] + ": " + store + " cannot be read as a keystore ("
                    + e.getMessage() + "); a wrong " + names[1] + " also reads so");
        } catch (Exception e) {
            throw fail(names[0] + ": " + store + " is not a keystore (" + e.getMessage() + ")");
        }
        try {
            if (!ks.containsAlias(values[2])) {
                throw fail(names[2] + ": the keystore " + store + " has no key \"" + values[2]
                        + "\"");
            }
            Key key = ks.getKey(values[2], values[3].toCharArray());
            if (!(key instanceof PrivateKey)) {
                throw fail(names[2] + ": \"" + values[2] + "\" in " + store
                        + " is not a private key to sign with");
            }
        } catch (UnrecoverableKeyException e) {
            throw fail(names[3] + " does not open the key \"" + values[2] + "\" in " + store);
        } catch (IllegalStateException e) {
            throw e;
        } catch (Exception e) {
            throw fail(names[2] + ": the key \"" + values[2] + "\" cannot be read ("
                    + e.getMessage() + ")");
        }
        return new ReleaseSigning(store, values[1], values[2], values[3]);
    }

    private static IllegalStateException fail(String why) {
        return new IllegalStateException("Release signing: " + why);
    }

    private static File canonical(File f) {
        try {
            return f.getCanonicalFile();
        } catch (IOException e) {
            return f.getAbsoluteFile();
        }
    }

    private static boolean inside(File f, File dir) {
        for (File p = f.getParentFile(); p != null; p = p.getParentFile()) {
            if (p.equals(dir)) return true;
        }
        return false;
    }
}
